/*
 * Measures text and renders it to images through SDL_ttf, with one open face per font size.
 * Measuring and rendering both ask for a face, which is opened on first use from font bytes that
 * are loaded once and shared by the sizes. Without a face, widths and line heights are estimates
 * and rendering gives an empty image.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <limits>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"

namespace engine {

namespace {

int clamp_size(int size) {
    return std::clamp(size, 4, 256);
}

}  // namespace

std::vector<std::filesystem::path> Font::default_files() {
    return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

Font::Font(std::vector<std::filesystem::path> files) : files_(std::move(files)) {
    // On failure ttf_started_ stays false, so no file is read later and the destructor does not
    // call TTF_Quit.
    if (TTF_Init() != 0) {
        Log::warning(std::string("Text is not available: ") + TTF_GetError());
        return;
    }
    ttf_started_ = true;
}

Font::~Font() {
    // Faces are closed before the library shuts down. A null entry marks a size that failed to
    // open.
    for (auto& [size, f] : faces_)
        if (f) TTF_CloseFont(f);
    if (ttf_started_) TTF_Quit();
}

// Read by the engine, never opened by the font library: a pipe or a device in place of a font
// file would block. Such a file is reported and the next one tried.
bool Font::load() {
    if (loaded_ || !ttf_started_) return !bytes_.empty();
    // Set before trying, so a failed search is not repeated; later calls answer by whether bytes_
    // holds anything.
    loaded_ = true;
    for (const auto& file : files_) {
        auto read = read_data_file(file);
        if (read.status == FileText::Status::Unreadable)
            Log::error("Cannot read the font: " + read.error);
        if (read.status != FileText::Status::Read || read.text.empty()) continue;
        // SDL_RWFromConstMem takes the size as an int, so a larger file could not be passed on.
        if (read.text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            Log::error("Cannot read the font: " + file.string() + ": the file is too large");
            continue;
        }
        bytes_ = std::move(read.text);
        path_ = file;
        return true;
    }
    Log::warning("No font file found; overlay text is not drawn");
    return false;
}

TTF_Font* Font::face(int size) {
    // Clamped before the lookup, so sizes 2 and 4 share one face.
    size = clamp_size(size);
    if (auto it = faces_.find(size); it != faces_.end()) return it->second;
    if (!load()) return nullptr;
    // The stream reads bytes_ in place, without a copy. The 1 passed below leaves closing the
    // stream to the font library.
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* f = source ? TTF_OpenFontRW(source, 1, size) : nullptr;
    if (!f) Log::warning("Cannot open font " + path_.string() + ": " + TTF_GetError());
    // A null face is kept too, so a size that fails is neither retried nor warned about again.
    faces_[size] = f;
    return f;
}

float Font::width(const std::string& text, int size) {
    if (text.empty()) return 0;
    TTF_Font* f = face(size);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
    // Half the font size per byte: "abcd" at size 16 is taken as 32 pixels. Characters of several
    // bytes count several times.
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
