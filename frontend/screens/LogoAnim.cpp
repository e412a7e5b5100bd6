/*
 * Starts three delayed calls and a finger-down handler together, then leaves the scene through
 * LoadTitle from whichever of them gets there first. isClick works as both gate and latch: it
 * begins set, is cleared at 0.5 s, and is set again for good by the load.
 */
#include "frontend/screens/LogoAnim.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/GestureService.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

void LogoAnim::on_start() {
    auto& tool = App::MgrTool();
    tool.YieldMethod(
        0.2f, [] { App::MgrAudio().Play("anm_loading", false, 1, 1); }, this);
    tool.YieldMethod(
        0.5f, [this] { isClick = false; }, this);
    tool.YieldMethod(
        6.3f, [this] { LoadTitle(); }, this);
    engine::Engine::current().service<engine::GestureService>().on_finger_down(
        *this, [this](int, engine::Vec2) { LoadTitle(); });
}

void LogoAnim::LoadTitle() {
    if (isClick) return;
    // Set before the load, so the 6.3 s call finds the gate shut after an early tap.
    isClick = true;
    App::MgrLevel().Load("title", 0, LoadType::StreamFadeAsync);
}

ENGINE_COMPONENT(LogoAnim) {
    t.field("isClick", &LogoAnim::isClick);
}

}  // namespace dinosea
