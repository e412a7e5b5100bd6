/*
 * Passes a tap on to the prop's reaction and then holds the owner's flag for kLockTime; since the
 * flag belongs to the owner, the prop's own code can also read or set it.
 */
#include "levels/common/TapLock.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"

namespace dinosea::tap_lock {

void Listen(engine::Component& owner, bool& isClick, std::function<void()> react) {
    bool* lock = &isClick;  // a member of the owner: lives exactly as long as the handler
    engine::TapListener::get(owner.game_object())
        .on_click.add(&owner, [lock, react = std::move(react), &owner](engine::GameObject&) {
            if (*lock) return;
            *lock = true;
            react();
            // The time counts from the end of the reaction. Taps during it are dropped, and they
            // do not extend the lock.
            App::MgrTool().YieldMethod(
                kLockTime, [lock] { *lock = false; }, &owner);
        });
}

void Shake(engine::Component& owner) {
    App::MgrTool().TweenShake(&owner.game_object(), 0);
}

}  // namespace dinosea::tap_lock
