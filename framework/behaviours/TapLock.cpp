/*
 * Lends out a flag as a lock for a set time: `take` flips it and books a timer on the owner that
 * flips it back. Take and TakeOpen differ only in which value means held, and Listen puts Take in
 * front of a tap handler.
 */
#include "framework/behaviours/TapLock.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"

namespace dinosea::tap_lock {
namespace {

// `flag` is a member of the owner, so it lives exactly as long as the owner's timers.
bool take(engine::Component& owner, bool& flag, bool held_value, float seconds) {
    // With TakeOpen, `open` goes from true to false now and back to true after `seconds`; calls in
    // between return false and do not extend the time.
    if (flag == held_value) return false;
    flag = held_value;
    bool* lock = &flag;
    App::MgrTool().YieldMethod(
        seconds, [lock, held_value] { *lock = !held_value; }, &owner);
    return true;
}

}  // namespace

bool Take(engine::Component& owner, bool& held, float seconds) {
    return take(owner, held, true, seconds);
}

bool TakeOpen(engine::Component& owner, bool& open, float seconds) {
    return take(owner, open, false, seconds);
}

void Listen(engine::Component& owner, bool& held, float seconds, std::function<void()> react) {
    bool* lock = &held;
    engine::TapListener::get(owner.game_object())
        .on_click.add(&owner,
                      [lock, seconds, react = std::move(react), &owner](engine::GameObject&) {
                          if (Take(owner, *lock, seconds)) react();
                      });
}

}  // namespace dinosea::tap_lock
