#pragma once

#include <map>
#include <string>

#include "engine/render/DrawBackend.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The overlay's font in every size asked for: a CJK-capable face, with a plain one as fallback.
// Without any font file text is measured by an estimate and drawn as nothing, with one warning.
class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool available() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    float width(const std::string& text, int size);
    float line_height(int size);
    // White text on transparent pixels, to be tinted when drawn; empty when it cannot be made.
    Image render(const std::string& text, int size);

  private:
    TTF_Font* face(int size);

    std::string path_;
    std::map<int, TTF_Font*> faces_;
    bool ttf_started_ = false;
};

}  // namespace engine
