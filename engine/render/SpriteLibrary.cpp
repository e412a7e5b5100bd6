#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/DataFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/net/ImageDecode.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/SvgImage.h"

namespace engine {

namespace {

// A checkerboard of 8-pixel cells, magenta where the cell numbers add up to an even value and
// white elsewhere: pixel (9, 0) lies in cell (1, 0), so it is white.
Image missing_image() {
    Image img{32, 32, std::vector<std::uint8_t>(32 * 32 * 4)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &img.rgba[(y * 32 + x) * 4];
            p[0] = 255;
            p[1] = dark ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    return img;
}

// SVG sprites are drawn at up to this many times their own size, and no side beyond this.
constexpr float kLargestSvgScale = 4;
constexpr int kLargestSvgSide = 2048;
// Packaged pictures may be larger than downloaded ones, but not without end; they are our
// own, so a slow machine may take its time over a big one.
const ImageLimits kPackagedImageLimits{64 * 1024 * 1024, 4096, 60};

// Placeholder drawings are small text files; anything much bigger is not one.
constexpr std::uintmax_t kLargestSvgFile = 4 * 1024 * 1024;

}  // namespace

bool load_image_file(const std::filesystem::path& path, Image& out) {
    auto file = read_data_file(path);
    if (file.status != FileText::Status::Read) {
        // The reason is left in SDL's error slot, where load_png picks it up through IMG_GetError.
        // Going through "%s" keeps percent signs in the message from being taken as format codes.
        SDL_SetError("%s", file.error.empty() ? "no such file" : file.error.c_str());
        return false;
    }
    std::string error;
    auto decoded = decode_image(file.text, kPackagedImageLimits, error);
    if (!decoded) {
        SDL_SetError("%s", error.c_str());
        return false;
    }
    out = Image{decoded->width, decoded->height, std::move(decoded->rgba)};
    return out.width > 0;
}

bool save_png(const Image& image, const std::filesystem::path& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return false;
    // The surface borrows the image's pixels without copying them, so the image must outlive it,
    // and freeing the surface leaves them alone. The const_cast is needed because SDL takes a
    // mutable pointer; saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

namespace {
// One counter for all libraries: with one per library, a new library could repeat a number that a
// KeptSprite remembers from the old one.
std::uint64_t g_sprite_revision = 1;
}  // namespace

SpriteLibrary::SpriteLibrary(DrawBackend& backend, std::vector<std::filesystem::path> data_dirs)
    : backend_(backend), data_dirs_(std::move(data_dirs)) {
    ++g_sprite_revision;
}

SpriteLibrary::~SpriteLibrary() {
    // The sprites die with the library, so pointers kept elsewhere must stop matching.
    ++g_sprite_revision;
}

std::uint64_t SpriteLibrary::revision() {
    return g_sprite_revision;
}

const Sprite& KeptSprite::get(const std::string& name) {
    // The revision is compared before the pointer is used, because a destroyed library leaves it
    // dangling. The null test covers the first call.
    if (sprite_ && revision_ == SpriteLibrary::revision() && name_ == name) return *sprite_;
    sprite_ = &Engine::current().service<RenderSystem>().sprites().get(name);
    // Read after the lookup, which may itself have loaded the sprite.
    revision_ = SpriteLibrary::revision();
    name_ = name;
    return *sprite_;
}

// Failures are stored as well, so a missing picture costs one search of the disk and one warning,
// not one per frame. A later add under that name replaces the placeholder.
const Sprite& SpriteLibrary::get(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return *it->second;
    // The name becomes part of a file path below, so it is checked before any folder is touched.
    if (!is_safe_resource_path(name)) {
        Log::warning("Sprite name \"" + name + "\" is not a plain name inside the data folder");
        return make_missing(name);
    }
    if (const Sprite* s = load_png(name)) return *s;
    if (const Sprite* s = load_svg(name)) return *s;
    Log::warning("No picture for sprite \"" + name + "\" in Resources/Textures (.png or .svg)");
    return make_missing(name);
}

const Sprite& SpriteLibrary::add(const std::string& name, const Image& image,
                                 float pixels_per_unit) {
    // Updated in place, so a sprite found earlier stays valid.
    ++g_sprite_revision;
    // The map holds pointers, so a Sprite keeps its address while other names are inserted.
    auto& slot = sprites_[name];
    if (!slot) slot = std::make_unique<Sprite>();
    // A texture id copied out of the sprite earlier is dead from here on; holders have to read it
    // again when the revision changes.
    if (slot->texture != kNoTexture) backend_.destroy_texture(slot->texture);
    slot->name = name;
    slot->texture = backend_.create_texture(image);
    slot->pixels = {image.width, image.height};
    // Zero or a negative value falls back to 100, as world_size divides by it.
    slot->pixels_per_unit = pixels_per_unit > 0 ? pixels_per_unit : 100;
    return *slot;
}

TextureId SpriteLibrary::white() {
    // While creation yields kNoTexture, each call tries again.
    if (white_ == kNoTexture) white_ = backend_.create_texture(Image{1, 1, {255, 255, 255, 255}});
    return white_;
}

const Sprite* SpriteLibrary::load_png(const std::string& name) {
    for (const auto& dir : data_dirs_) {
        auto path = dir / "Resources" / "Textures" / (name + ".png");
        // The name comes from data: one too long for the file system is simply not there.
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        Image image;
        if (load_image_file(path, image)) return &add(name, image);
        Log::warning("Cannot read " + path.string() + ": " + IMG_GetError());
    }
    return nullptr;
}

const Sprite* SpriteLibrary::load_svg(const std::string& name) {
    for (const auto& dir : data_dirs_) {
        auto path = dir / "Resources" / "Textures" / (name + ".svg");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        auto fail = [&](const std::string& why) {
            Log::warning("Cannot draw " + path.string() + ": " + why);
            return &make_missing(name);
        };
        auto file = read_data_file(path, kLargestSvgFile);
        if (file.status != FileText::Status::Read) return fail(file.error);
        std::string error;
        auto size = read_svg_size(file.text, error);
        if (!size) return fail(error);
        PixelSize pixels = svg_pixels_within_budget(
            file.text, svg_raster_size(size->width, size->height, size->pixels_per_unit));
        Image image;
        if (!rasterise_svg(file.text, pixels, image, error)) return fail(error);
        // Pixels per unit grow with the raster, so the world size stays the drawing's own.
        return &add(name, image, size->pixels_per_unit * image.width / size->width);
    }
    return nullptr;
}

PixelSize SpriteLibrary::svg_raster_size(float width, float height, float pixels_per_unit) const {
    // Quarter steps keep the size stable while the zoom wobbles.
    float scale = std::ceil(screen_pixels_per_unit_ / pixels_per_unit * 4) / 4;
    scale = std::clamp(scale, 1.0f, kLargestSvgScale);
    // Comes after the clamp so that the side limit wins: a drawing 4096 wide is reduced to a scale
    // of 0.5. The floor of 1 in side keeps very thin drawings from vanishing.
    scale = std::min(scale, kLargestSvgSide / std::max(width, height));
    auto side = [&](float s) { return std::max(1, static_cast<int>(std::lround(s * scale))); };
    return {side(width), side(height)};
}

const Sprite& SpriteLibrary::make_missing(const std::string& name) {
    // 32 pixels at 32 per unit make the placeholder one world unit wide.
    return add(name, missing_image(), 32);
}

}  // namespace engine
