#pragma once

#include <array>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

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
    std::array<Vec3, 4> corners() const;
};

}  // namespace engine
