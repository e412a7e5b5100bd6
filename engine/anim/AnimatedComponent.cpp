/*
 * Hands a new component to the animation clock; an override of on_create() must call this.
 */
#include "engine/anim/AnimatedComponent.h"

#include "engine/anim/AnimationClock.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimatedComponent::on_create() {
    Engine::current().service<AnimationClock>().add(*this);
}

}  // namespace engine
