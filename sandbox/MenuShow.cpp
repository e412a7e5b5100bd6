/*
 * Plays a timed reveal as a coroutine that ShowMenu merely starts, and hands over control through
 * flags on the shared tank root when it ends.
 */
#include "sandbox/MenuShow.h"

#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "sandbox/FirstMeauClick.h"
#include "sandbox/SandInitDate.h"

namespace dinosea {

void MenuShow::ShowMenu() {
    start_routine(IE_ShowMenu());
}

engine::Routine MenuShow::IE_ShowMenu() {
    co_await engine::wait_seconds(0.4f);
    // Entry 0 is left out. An empty entry still takes its sound and its 0.4 s, so the rhythm stays
    // even.
    for (std::size_t i = 1; i < _FirstMeauClicks.size(); ++i) {
        App::MgrAudio().MultPlay("6_swich", 1, 1);
        if (_FirstMeauClicks[i]) _FirstMeauClicks[i]->ShowMenu();
        co_await engine::wait_seconds(0.4f);
    }
    App::MgrAudio().MultPlay("6_swich", 1, 1);
    if (_FirstMeauClicks.size() > 2 && _FirstMeauClicks[2]) _FirstMeauClicks[2]->ShowMenu();
    SandInitDate* root = _SandIniatData.get();
    // While the tutorial is open, the collider and both flags are left as they are.
    if (root && !root->isOpenTutorial) {
        if (_DragCollider) _DragCollider->set_enabled(true);
        root->isControl = true;
        root->isMenuControl = true;
    }
}

ENGINE_COMPONENT(MenuShow) {
    t.field("_FirstMeauClicks", &MenuShow::_FirstMeauClicks);
    t.field("_DragCollider", &MenuShow::_DragCollider);
    t.field("_SandIniatData", &MenuShow::_SandIniatData);
}

}  // namespace dinosea
