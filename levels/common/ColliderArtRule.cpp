// A solid box a creature walks on must not reach past the art drawn for it: a box wider than its
// picture lets a creature walk on air and drop where no shore catches it. The art of a box is
// every sprite of its object and of the object's children; a box with no art at all is an
// invisible wall or floor and is left alone.
#include <cmath>
#include <cstdio>

#include "engine/core/DataCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/common/SceneShapes.h"

namespace dinosea {
namespace {

// Room for rounding and for art that is drawn a little past its edge.
constexpr float kSlack = 0.25f;

std::optional<engine::Bounds> ArtOf(const engine::GameObject& g) {
    std::optional<engine::Bounds> art;
    for (auto* sprite : g.get_components_in_children<engine::SpriteRenderer>(true)) {
        if (sprite->sprite.empty()) continue;
        engine::Bounds b = sprite->bounds();
        if (!art) {
            art = b;
        } else {
            art->encapsulate(b.min);
            art->encapsulate(b.max);
        }
    }
    return art;
}

std::string Describe(const engine::Bounds& b) {
    char text[96];
    std::snprintf(text, sizeof text, "x %.2f..%.2f, y %.2f..%.2f", b.min.x, b.max.x, b.min.y,
                  b.max.y);
    return text;
}

void CheckScene(const engine::Scene& scene, const std::string& file,
                std::vector<engine::DataError>& errors) {
    scene.for_each_object([&](engine::GameObject& g) {
        for (auto* box : g.get_components<engine::BoxCollider>()) {
            if (box->is_trigger()) continue;
            std::optional<engine::Bounds> art = ArtOf(g);
            if (!art) continue;
            engine::Bounds solid = scene_shapes::WorldBox(*box);
            bool past = solid.min.x < art->min.x - kSlack || solid.max.x > art->max.x + kSlack ||
                        solid.min.y < art->min.y - kSlack || solid.max.y > art->max.y + kSlack;
            if (past)
                errors.push_back({file, g.path(),
                                  "BoxCollider: the solid box (" + Describe(solid) +
                                      ") reaches past its art (" + Describe(*art) + ")"});
        }
    });
}

[[maybe_unused]] const bool registered = [] {
    engine::DataCheck::add_scene_rule(CheckScene);
    return true;
}();

}  // namespace
}  // namespace dinosea
