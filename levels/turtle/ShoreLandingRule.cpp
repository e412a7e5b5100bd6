// A shore carries a swimming turtle to its `landPos2`: that point must be on land, just above
// the top of solid ground and out of the water, or a turtle that swims into the shore is put on
// the sea floor in land mode and can never swim again.
#include <algorithm>
#include <cstdio>

#include "engine/core/DataCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "framework/behaviours/Water.h"
#include "levels/common/SceneShapes.h"
#include "levels/turtle/LandUpAndDown.h"

namespace dinosea {
namespace {

// How far above the ground a carried turtle may be put: it drops the rest.
constexpr float kDropAllowed = 2;

// The highest water surface over `x`, or none.
std::optional<float> SurfaceAt(const engine::Scene& scene, float x) {
    std::optional<float> top;
    scene.for_each_object([&](engine::GameObject& g) {
        for (auto* water : g.get_components<Water>()) {
            engine::Vec3 at = g.transform().position();
            if (std::abs(x - at.x) > water->_Size.x / 2) continue;
            float surface = at.y + water->_Size.y / 2;
            top = top ? std::max(*top, surface) : surface;
        }
    });
    return top;
}

bool OnGround(const engine::Scene& scene, engine::Vec2 p) {
    bool found = false;
    scene.for_each_object([&](engine::GameObject& g) {
        for (auto* box : g.get_components<engine::BoxCollider>()) {
            if (box->is_trigger()) continue;
            engine::Bounds b = scene_shapes::WorldBox(*box);
            found = found || (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.max.y &&
                              p.y <= b.max.y + kDropAllowed);
        }
    });
    return found;
}

void CheckScene(const engine::Scene& scene, const std::string& file,
                std::vector<engine::DataError>& errors) {
    scene.for_each_object([&](engine::GameObject& g) {
        for (auto* shore : g.get_components<LandUpAndDown>()) {
            engine::Vec2 p = shore->landPos2;
            char at[48];
            std::snprintf(at, sizeof at, "(%.2f, %.2f)", p.x, p.y);
            std::optional<float> surface = SurfaceAt(scene, p.x);
            if (!OnGround(scene, p) || (surface && p.y < *surface))
                errors.push_back({file, g.path(),
                                  std::string("LandUpAndDown: landPos2 ") + at +
                                      " is not on land: a turtle swimming in would be put there"});
        }
    });
}

[[maybe_unused]] const bool registered = [] {
    engine::DataCheck::add_scene_rule(CheckScene);
    return true;
}();

}  // namespace
}  // namespace dinosea
