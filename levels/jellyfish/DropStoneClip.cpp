/*
 * Drops copies of random stones at a steady interval between a swimmer's entry and exit, and plays
 * the sounds that go with it. Entry starts the repeating CopyStone call and a delayed loop sound;
 * exit cancels the first and ends the second. isEnter links the two handlers, so a loop that is
 * still pending stays silent if the swimmer has already left. Empty sound names are skipped.
 */
#include "levels/jellyfish/DropStoneClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/LevelMath.h"

namespace dinosea {

namespace {
bool IsSwimmer(engine::Collider& other) {
    return other.game_object().compare_tag("Player") || other.game_object().compare_tag("Foot");
}
}  // namespace

void DropStoneClip::on_trigger_enter(engine::Collider& other) {
    if (!IsSwimmer(other)) return;
    // The first stone falls at once, then one every copyTime seconds: the default 0.5 gives two a
    // second. The string must match the name registered below.
    invoke_repeating("CopyStone", 0, copyTime);
    isEnter = true;
    auto& audio = App::MgrAudio();
    if (!enterName.empty()) audio.Play(enterName, false, 1, 1);
    App::MgrTool().YieldMethod(
        loopTime,
        [this] {
            // With the default loopTime, a swimmer who leaves after 0.5 s is gone when this runs
            // at 0.9 s, and no loop starts.
            if (!isEnter || loopName.empty()) return;
            if (isFadeInOrOutAudio)
                App::MgrData().AudioFadeInOrOut(loopName, 0, 1, 1.5f);
            else
                App::MgrAudio().Play(loopName, true, 1, 1);
        },
        this);
}

void DropStoneClip::on_trigger_exit(engine::Collider& other) {
    if (!IsSwimmer(other)) return;
    isEnter = false;
    cancel_invoke("CopyStone");
    auto& audio = App::MgrAudio();
    if (!exstName.empty()) audio.Play(exstName, false, 1, 1);
    // Cuts the entry sound short if the swimmer leaves while it still plays.
    if (!enterName.empty() && audio.IsPlaying(enterName)) audio.Stop(enterName);
    if (loopName.empty() || !audio.IsPlaying(loopName)) return;
    if (isFadeInOrOutAudio)
        App::MgrData().AudioFadeInOrOut(loopName, 1, 0, 2);
    else
        audio.Stop(loopName);
}

void DropStoneClip::CopyStone() {
    if (stoneClip.empty()) return;
    auto& random = engine::Random::global();
    // With isScreneInit the stone starts at the right edge of the current view, at a random height
    // between climpy.x and climpy.y. Otherwise x is random within climpx and the height is fixed
    // at climpy.y.
    if (isScreneInit)
        initTarget = {level_math::ScreenFractionToWorld(1, 1).x, random.range(climpy.x, climpy.y)};
    else
        initTarget = {random.range(climpx.x, climpx.y), climpy.y};
    const engine::Prefab& stone = random.pick(stoneClip);
    engine::GameObject* copy = stone.instantiate({initTarget.x, initTarget.y, 0}, 0);
    if (!copy) return;
    // One random factor serves both axes, so stones vary in size but keep their proportions.
    float r = random.range(scaleIndex.x, scaleIndex.y);
    copy->transform().set_local_scale({r, r, 0});
    // Makes the copy visible even when the stone it was made from is stored inactive.
    copy->set_active(true);
}

ENGINE_COMPONENT(DropStoneClip) {
    using T = DropStoneClip;
    t.field("stoneClip", &T::stoneClip);
    t.field("climpx", &T::climpx);
    t.field("climpy", &T::climpy);
    t.field("scaleIndex", &T::scaleIndex);
    t.field("copyTime", &T::copyTime);
    t.field("isScreneInit", &T::isScreneInit);
    t.field("initTarget", &T::initTarget);
    t.field("enterName", &T::enterName);
    t.field("loopName", &T::loopName);
    t.field("exstName", &T::exstName);
    t.field("loopTime", &T::loopTime);
    t.field("isEnter", &T::isEnter);
    t.field("isFadeInOrOutAudio", &T::isFadeInOrOutAudio);
    t.method("CopyStone", &T::CopyStone);
}

}  // namespace dinosea
