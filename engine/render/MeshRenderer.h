#pragma once

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// Draws a run-time mesh through its object's transform; vertex colours are multiplied by the
// renderer's tint. With a sprite name the mesh is textured by that sprite.
class MeshRenderer : public Renderer {
  public:
    Mesh mesh;
    std::string sprite;

    Bounds bounds() const override;
    void draw(DrawContext& context) override;

  private:
    std::vector<WorldVertex> world_;
    KeptSprite kept_sprite_;
};

}  // namespace engine
