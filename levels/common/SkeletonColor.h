#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

// Tints the skeleton on its object once, at scene start.
class SkeletonColor : public engine::Component {
  public:
    engine::Color m_color = engine::Color::white();
    engine::Ref<engine::SkeletonAnimation> m_skeleton;

    void on_start() override;
};

}  // namespace dinosea
