/*
 * Carries a collider's four local corners into world space and encloses them in an upright box.
 */
#include "levels/common/SceneShapes.h"

#include <array>

#include "engine/core/GameObject.h"

namespace dinosea::scene_shapes {

engine::Bounds WorldBox(const engine::BoxCollider& box) {
    engine::Affine2 m = box.transform().local_to_world();
    engine::Vec2 half = box.size() * 0.5f;
    engine::Vec2 o = box.offset();
    // A turn can make any corner the outermost: a 2 by 2 box turned 45 degrees spans about 2.83
    // each way.
    std::array<engine::Vec3, 4> c{m.apply(engine::Vec3{o.x - half.x, o.y - half.y, 0}),
                                  m.apply(engine::Vec3{o.x + half.x, o.y - half.y, 0}),
                                  m.apply(engine::Vec3{o.x + half.x, o.y + half.y, 0}),
                                  m.apply(engine::Vec3{o.x - half.x, o.y + half.y, 0})};
    return engine::Bounds::enclosing(c);
}

}  // namespace dinosea::scene_shapes
