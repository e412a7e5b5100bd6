#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// Draws one sprite centred on its object, sized by the sprite's pixels per unit and the
// object's scale; a negative scale mirrors it.
class SpriteRenderer : public Renderer {
  public:
    std::string sprite;

    // The sprite drawn, made on first use; null while no sprite name is set.
    const Sprite* current_sprite() const;
    Bounds bounds() const override;
    void draw(DrawContext& context) override;

  private:
    // The sprite's corners in the world, worked out again only when the object moves or the
    // sprite changes.
    const std::array<Vec3, 4>& corners() const;

    struct Placed {
        const Sprite* sprite;
        std::uint64_t sprite_revision;
        std::uint64_t transform_version;
        std::array<Vec3, 4> corners;
        Bounds bounds;
    };
    mutable KeptSprite kept_;
    mutable std::optional<Placed> placed_;
};

}  // namespace engine
