/*
 * Turns positions into headings and sprite scales, and runs volume fades as routines that take one
 * step per physics step. The public fade calls start a routine and return at once. Each step asks
 * MgrAudio for the clip again, sets the new volume and gives up as soon as no source comes back.
 * The scratch fields are shared with scene scripts, and isStopAudio is read by the upward fade
 * alone.
 */
#include "framework/managers/MgrData.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

float MgrData::Anglez(engine::Vec3 from, engine::Vec3 to) {
    float dx = from.x - to.x;
    float dy = from.y - to.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) return 0.0f;
    // Rounding can put the ratio just past ±1, where acos has no value.
    float a = std::acos(engine::clamp(dx / len, -1.0f, 1.0f)) * engine::kRadToDeg;
    // acos only covers 0 to 180, so the sign of dy picks the half: (0,1) seen from (0,0) gives 90,
    // (0,-1) gives -90.
    if (dy < 0) return -a;
    if (dy == 0 && dx < 0) return 180.0f;
    return a;
}

// Between the ranges the scale comes back unchanged, so a sprite near vertical doesn't flicker: at
// 95 a scale of -1 stays -1 and 1 stays 1.
float MgrData::OverTurnDir(float angleZ, float scaleY) {
    if (angleZ > 100 && angleZ < 260) return -std::fabs(scaleY);
    if ((angleZ > 0 && angleZ < 80) || (angleZ > 280 && angleZ < 360)) return std::fabs(scaleY);
    return scaleY;
}

void MgrData::PlayAdudio(const std::string& name, bool isLoop, float dateTime, float volume) {
    // The name is captured by value because the caller's string may be gone when the timer fires.
    App::MgrTool().YieldMethod(dateTime, [name, isLoop, volume] {
        if (auto* s = App::MgrAudio().Play(name, isLoop, 1, 1)) s->set_volume(volume);
    });
}

void MgrData::AudioFadeInOrOut(const std::string& name, float startV, float toV, float time) {
    start_routine(FadeInOrOut(name, startV, toV, time));
}

void MgrData::CrossAudioPlay(const std::string& startName, const std::string& targetName,
                             float time) {
    start_routine(CrossAudio(startName, targetName, time));
}

namespace {
// Volumes this close count as equal, so float steps end on the step count the fade was made for.
constexpr float kVolumeEpsilon = 1e-5f;

// A fade of no length steps once, straight to its end value.
float step_of(float distance, float time) {
    // At a fixed delta of 0.02, a distance of 1 over 2 seconds gives steps of 0.01, so 100 steps.
    return time > 0 ? distance * engine::Time::fixed_delta() / time : distance;
}
}  // namespace

engine::Routine MgrData::FadeInOrOut(std::string name, float startV, float toV, float time) {
    float v = startV;
    float step = step_of(std::fabs(startV - toV), time);
    if (startV > toV) {
        while (v > toV + kVolumeEpsilon) {
            v -= step;
            auto* s = App::MgrAudio().Play(name, true, 1, 1);
            if (!s) co_return;
            s->set_volume(v);
            if (v <= toV + kVolumeEpsilon) App::MgrAudio().Stop(name);
            co_await engine::next_physics_step();
        }
    } else if (startV < toV) {
        while (v < toV - kVolumeEpsilon) {
            // Checked before the volume moves, so the clip plays on at its last volume.
            if (isStopAudio) co_return;
            v += step;
            auto* s = App::MgrAudio().Play(name, true, 1, 1);
            if (!s) co_return;
            s->set_volume(v);
            co_await engine::next_physics_step();
        }
    }
    co_await engine::next_frame();
}

engine::Routine MgrData::CrossAudio(std::string startName, std::string targetName, float time) {
    float out = 1, in = 0;
    float step = step_of(1.0f, time);
    while (out > kVolumeEpsilon) {
        // Both volumes move by the same step and so add up to 1 throughout.
        out -= step;
        in += step;
        // A missing clip ends the fade at once, before the other one is started at full volume.
        auto* from = App::MgrAudio().Play(startName, true, 1, 1);
        if (!from) co_return;
        from->set_volume(out);
        auto* to = App::MgrAudio().Play(targetName, true, 1, 1);
        if (!to) co_return;
        to->set_volume(in);
        if (out <= kVolumeEpsilon) App::MgrAudio().Stop(startName);
        co_await engine::next_physics_step();
    }
    co_await engine::next_frame();
}

ENGINE_COMPONENT(MgrData) {
    t.field("isOne", &MgrData::isOne);
    t.field("isClick", &MgrData::isClick);
    t.field("num", &MgrData::num);
    t.field("isStopAudio", &MgrData::isStopAudio);
}

}  // namespace dinosea
