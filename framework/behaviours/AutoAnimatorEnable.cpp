/*
 * Switches the object's frame animator on and off from the events of its visibility relay.
 */
#include "framework/behaviours/AutoAnimatorEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/behaviours/VisibleEvent.h"

namespace dinosea {

void AutoAnimatorEnable::on_start() {
    m_Animator = game_object().get_component<engine::FrameAnimator>();
    // Starts switched off, so the animator waits for the first became-visible event. Without an
    // animator the calls do nothing.
    SetAnimating(false);
    VisibleEvent* relay = VisibleEvent::Get(&game_object());
    relay->Event_BecameVisible.Add(this, [this] { SetAnimating(true); });
    relay->Event_BecameInvisible.Add(this, [this] { SetAnimating(false); });
}

void AutoAnimatorEnable::SetAnimating(bool on) {
    if (m_Animator) m_Animator->set_enabled(on);
}

ENGINE_COMPONENT(AutoAnimatorEnable) {}

}  // namespace dinosea
