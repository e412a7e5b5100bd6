#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawBackend.h"

namespace engine {

// A texture with the size it shows at in the world.
struct Sprite {
    std::string name;
    TextureId texture = kNoTexture;
    PixelSize pixels;
    float pixels_per_unit = 100;

    Vec2 world_size() const {
        return {pixels.width / pixels_per_unit, pixels.height / pixels_per_unit};
    }
};

// Sprites by name, made on first use: Resources/Textures/<name>.png from the data folders, else
// Resources/Textures/<name>.svg rasterised once at the size the screen shows it. A name with
// neither, or whose file cannot be read, gets a plain marked square and one warning, so a
// missing picture shows instead of crashing.
class SpriteLibrary {
  public:
    SpriteLibrary(DrawBackend& backend, std::vector<std::filesystem::path> data_dirs);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Changes whenever a library is made or destroyed or a sprite is added or replaced (never
    // back to an earlier value), so a sprite found by name may be kept until then.
    static std::uint64_t revision();

    const Sprite& get(const std::string& name);
    // A run-time sprite from decoded pixels; replaces one of the same name.
    const Sprite& add(const std::string& name, const Image& image, float pixels_per_unit = 100);
    // A 1x1 white texture for plain coloured rectangles.
    TextureId white();
    // How many screen pixels the most zoomed-in camera gives a world unit; SVG sprites made
    // from now on are rasterised for it.
    void set_screen_pixels_per_unit(float pixels) { screen_pixels_per_unit_ = pixels; }

  private:
    const Sprite* load_png(const std::string& name);
    // The sprite from NAME.svg; the marked square when the file is there but unreadable.
    const Sprite* load_svg(const std::string& name);
    PixelSize svg_raster_size(float width, float height, float pixels_per_unit) const;
    const Sprite& make_missing(const std::string& name);

    DrawBackend& backend_;
    std::vector<std::filesystem::path> data_dirs_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    TextureId white_ = kNoTexture;
    float screen_pixels_per_unit_ = 72;
};

// The sprite of one name in the current engine's library, looked up once and kept while the
// library stays as it is: renderers ask for their sprites many times a frame.
class KeptSprite {
  public:
    const Sprite& get(const std::string& name);

  private:
    std::string name_;
    std::uint64_t revision_ = 0;
    const Sprite* sprite_ = nullptr;
};

// Loads a PNG (or any format the image library reads) into RGBA pixels.
bool load_image_file(const std::filesystem::path& path, Image& out);
// Writes RGBA pixels as a PNG.
bool save_png(const Image& image, const std::filesystem::path& path);

}  // namespace engine
