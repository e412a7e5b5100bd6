/*
 * Finds the skeleton on its own object at start and writes m_color to it once; without a skeleton
 * nothing is tinted.
 */
#include "levels/common/SkeletonColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace dinosea {

void SkeletonColor::on_start() {
    m_skeleton = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component<engine::SkeletonAnimation>());
    if (auto* s = m_skeleton.get()) s->color = m_color;
}

ENGINE_COMPONENT(SkeletonColor) {
    t.field("m_color", &SkeletonColor::m_color);
    t.field("m_skeleton", &SkeletonColor::m_skeleton).set_at_start();
}

}  // namespace dinosea
