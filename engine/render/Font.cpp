#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"

namespace engine {

namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

int clamp_size(int size) {
    return std::clamp(size, 4, 256);
}

}  // namespace

Font::Font() {
    if (TTF_Init() != 0) {
        Log::warning(std::string("Text is not available: ") + TTF_GetError());
        return;
    }
    ttf_started_ = true;
    for (const char* file : kFontFiles) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            path_ = file;
            return;
        }
    }
    Log::warning("No font file found; overlay text is not drawn");
}

Font::~Font() {
    for (auto& [size, f] : faces_) TTF_CloseFont(f);
    if (ttf_started_) TTF_Quit();
}

TTF_Font* Font::face(int size) {
    size = clamp_size(size);
    if (path_.empty()) return nullptr;
    if (auto it = faces_.find(size); it != faces_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    if (!f) Log::warning("Cannot open font " + path_ + ": " + TTF_GetError());
    faces_[size] = f;
    return f;
}

float Font::width(const std::string& text, int size) {
    if (text.empty()) return 0;
    TTF_Font* f = face(size);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
    return static_cast<float>(text.size()) * clamp_size(size) * 0.5f;
}

float Font::line_height(int size) {
    TTF_Font* f = face(size);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : clamp_size(size) * 1.2f;
}

Image Font::render(const std::string& text, int size) {
    Image out;
    TTF_Font* f = face(size);
    if (!f || text.empty()) return out;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    out = image_from_surface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
