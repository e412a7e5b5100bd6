#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"

namespace engine {

// Base of everything drawn in the world: sprites, meshes, lines, particles, skeletons. It holds
// the sorting shared by all of them, a colour multiplied with a separate material colour, and
// the visibility the render system works out each frame against every camera.
//
// A subclass reports its world bounds and draws itself into the context of one camera. Draw
// order: sorting layer, then sorting order, then farther from the camera first.
class Renderer : public Component {
  public:
    // Makes sure the render system of the current engine runs.
    Renderer();

    Color color() const { return color_; }
    // Each channel is clamped to 0..1.
    void set_color(Color color);
    Color material_color() const { return material_color_; }
    void set_material_color(Color color);
    // The colour to draw with: colour times material colour.
    Color tint() const;

    int sorting_layer() const { return sorting_layer_; }
    void set_sorting_layer(int layer) { sorting_layer_ = layer; }
    int sorting_order() const { return sorting_order_; }
    void set_sorting_order(int order) { sorting_order_ = order; }

    // Inside some camera's view on the last drawn frame.
    bool is_visible() const { return visible_; }

    // World-space box used for culling and visibility.
    virtual Bounds bounds() const = 0;
    // Where bounds() costs much to find (a skeleton must be posed first), a box sure to hold
    // them that costs little; culling tries it first.
    virtual std::optional<Bounds> outer_bounds() const { return std::nullopt; }
    // Draws into one camera's context; called only while active, enabled and in that view.
    virtual void draw(DrawContext& context) = 0;

  protected:
    Color color_ = Color::white();
    Color material_color_ = Color::white();
    int sorting_layer_ = 0;
    int sorting_order_ = 0;

  private:
    friend class RenderSystem;
    friend struct RendererFields;
    bool visible_ = false;
    std::uint64_t seen_stamp_ = 0;  // the visibility pass that last saw it
};

}  // namespace engine
