#pragma once

#include "engine/anim/FrameAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

// Runs its object's frame animator only while the object is on screen.
class AutoAnimatorEnable : public engine::Component {
  public:
    void on_start() override;

  private:
    void SetAnimating(bool on);

    engine::Ref<engine::FrameAnimator> m_Animator;
};

}  // namespace dinosea
