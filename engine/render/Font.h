#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawBackend.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The overlay's font in every size asked for: the first of `files` that reads (by default a
// CJK-capable face, with a plain one as fallback). The file is read once, on the first text,
// and its bytes are kept: every face reads its glyphs from them. Without any font file text is
// measured by an estimate and drawn as nothing, with one warning.
class Font {
  public:
    static std::vector<std::filesystem::path> default_files();

    explicit Font(std::vector<std::filesystem::path> files = default_files());
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool available() { return load(); }
    // The font file read; empty until the first text is measured or drawn.
    const std::filesystem::path& path() const { return path_; }
    float width(const std::string& text, int size);
    float line_height(int size);
    // White text on transparent pixels, to be tinted when drawn; empty when it cannot be made.
    Image render(const std::string& text, int size);

  private:
    bool load();
    TTF_Font* face(int size);

    std::vector<std::filesystem::path> files_;
    bool loaded_ = false;
    std::filesystem::path path_;
    std::string bytes_;  // outlives faces_, which read from it
    std::map<int, TTF_Font*> faces_;
    bool ttf_started_ = false;
};

}  // namespace engine
