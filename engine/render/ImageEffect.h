#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawBackend.h"

namespace engine {

// A full-screen effect on a camera's picture. The camera draws into a texture, which is then
// drawn through a grid whose sample points `displace` moves, so ripples and waves need no
// shaders. Parameters are set by name. Disabled, the picture passes through unchanged.
class ImageEffect : public Component {
  public:
    int grid_columns = 48;
    int grid_rows = 27;

    void set_float(const std::string& name, float value) { floats_[name] = value; }
    float get_float(const std::string& name, float fallback = 0) const;
    void set_vector(const std::string& name, std::array<float, 4> value) { vectors_[name] = value; }
    std::array<float, 4> get_vector(const std::string& name) const;

    // Where the picture is sampled for the screen point at uv (0..1, origin bottom left).
    virtual Vec2 displace(Vec2 uv) const { return uv; }
    // `displace` of every grid point at once; an effect may override it to read its parameters
    // once per picture rather than at every point.
    virtual void displace_all(std::span<Vec2> uvs) const {
        for (Vec2& uv : uvs) uv = displace(uv);
    }

    // Draws `source` (the camera's picture, screen-sized) into the viewport through the grid.
    void draw_through(DrawBackend& backend, TextureId source, const ScreenRect& viewport,
                      PixelSize screen) const;

  private:
    // The grid's points (uv) and triangles, made again only when its size changes, and the
    // storage of each picture's samples and vertices.
    struct Grid {
        int columns = 0, rows = 0;
        std::vector<Vec2> points;
        std::vector<int> indices;
        std::vector<Vec2> samples;
        std::vector<Vertex> vertices;
        void shape(int cols, int rows);
    };

    mutable Grid grid_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::array<float, 4>> vectors_;
};

}  // namespace engine
