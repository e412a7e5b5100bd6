/*
 * Turns touches above the item bar into a ripple ring, in two halves. on_frame reads the first
 * touch, places and times the ring and restarts the fade routine; on_late_frame then writes
 * strength, radius and centre into the effect's parameters. The displace methods read those
 * parameters back into one Ring and bend picture coordinates with it, so they follow what the last
 * late frame stored rather than the fields. tempFactor is shared by the touch code and the fade: 1
 * at a new touch, 0 once the fade is over.
 */
#include "sandbox/WaterWaveEffect_L.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace dinosea {

using engine::Vec2;

// A screen 768 pixels high puts the bar's top at 440 * 768 / 1536 = 220 pixels.
float WaterWaveEffect_L::BarTop(float screenHeight) {
    return kBarTopPixels * screenHeight / kReferenceHeight;
}

void WaterWaveEffect_L::RestartRing() {
    // Held to at least 1 so that the divisions below stay defined on a screen without a size.
    const float w = static_cast<float>(std::max(engine::Camera::screen_width(), 1));
    const float h = static_cast<float>(std::max(engine::Camera::screen_height(), 1));
    startPos = {mousePos.x / w, mousePos.y / h, 0, 0};
    waveStartTime = static_cast<float>(engine::Time::now());
}

void WaterWaveEffect_L::on_frame() {
    const engine::Touch* touch = engine::Engine::current().service<engine::Input>().touch(0);
    if (touch && touch->phase == engine::TouchPhase::Began) {
        mousePos = touch->position;
        // Returning before isDown is set keeps a drag that begins on the bar from starting a ring
        // when it moves up.
        if (mousePos.y < BarTop(static_cast<float>(engine::Camera::screen_height()))) return;
        isDown = true;
        tempFactor = 1;
        // The ring starts where this touch is, even when it ends in the same frame.
        RestartRing();
        timer = 0;
        // An older fade left running would go on lowering tempFactor under the new ring.
        if (fade_.running()) stop_routine(fade_);
        fade_ = start_routine(StopWeave());
    }
    if (touch && touch->phase == engine::TouchPhase::Ended) {
        isDown = false;
        timer = 0.2f;
    } else if (isDown && touch) {
        mousePos = touch->position;
        // A drag renews the ring's place and age, but not the fade, which keeps counting from the
        // touch's beginning.
        if (timer >= timeTemp) {
            timer = 0;
            RestartRing();
        }
        timer += engine::Time::delta();
    }
}

// From strength 1 this takes ten steps of 0.1 s after the half second, so the ring is gone about
// 1.5 s after the touch began.
engine::Routine WaterWaveEffect_L::StopWeave() {
    isStopWeave = true;
    co_await engine::wait_seconds(0.5f);
    // Counted in whole tenths, so the strength ends at exactly 0.
    for (int tenths = static_cast<int>(std::lround(tempFactor * 10)); tenths > 0;) {
        co_await engine::wait_seconds(0.1f);
        --tenths;
        tempFactor = static_cast<float>(tenths) / 10.0f;
    }
    isStopWeave = false;
}

void WaterWaveEffect_L::on_late_frame() {
    if (!_Material()) return;
    set_float("_distanceFactor", distanceFactor);
    set_float("_timeFactor", timeFactor);
    set_float("_totalFactor", totalFactor * tempFactor);
    set_float("_waveWidth", waveWidth);
    set_float("_curWaveDis", (static_cast<float>(engine::Time::now()) - waveStartTime) * waveSpeed);
    set_vector("_startPos", startPos);
}

WaterWaveEffect_L::Ring WaterWaveEffect_L::ReadRing() const {
    const float h = static_cast<float>(std::max(engine::Camera::screen_height(), 1));
    return {get_float("_totalFactor"),
            get_float("_curWaveDis"),
            get_float("_waveWidth", 0.3f),
            get_float("_distanceFactor"),
            get_float("_timeFactor"),
            static_cast<float>(engine::Time::now()),
            h,
            static_cast<float>(engine::Camera::screen_width()) / h,
            get_vector("_startPos")};
}

Vec2 WaterWaveEffect_L::Displace(const Ring& ring, Vec2 uv) {
    // The item bar never ripples.
    if (uv.y * ring.height < BarTop(ring.height)) return uv;
    // Scaling x by the aspect measures distance in screen heights, which keeps the ring round; the
    // return value divides it out again.
    Vec2 d{(uv.x - ring.startPos[0]) * ring.aspect, uv.y - ring.startPos[1]};
    const float dist = d.length();
    const float off_ring = dist - ring.curWaveDis;
    const float width = ring.waveWidth;
    // The centre itself has no direction to push in, and dividing by its zero distance would fail.
    if (dist <= 0 || std::abs(off_ring) > width) return uv;
    const float wave = std::sin(dist * ring.distanceFactor + ring.now * ring.timeFactor);
    // At total 1 the shift peaks at 0.006 on the ring; 0.15 away from it, with width 0.3, the last
    // factor halves that.
    const float amount = wave * 0.006f * ring.total * (1 - std::abs(off_ring) / width);
    Vec2 dir = d / dist;
    return {uv.x + dir.x * amount / ring.aspect, uv.y + dir.y * amount};
}

Vec2 WaterWaveEffect_L::displace(Vec2 uv) const {
    const Ring ring = ReadRing();
    return Ripples(ring) ? Displace(ring, uv) : uv;
}

void WaterWaveEffect_L::displace_all(std::span<Vec2> uvs) const {
    const Ring ring = ReadRing();
    if (!Ripples(ring)) return;
    for (Vec2& uv : uvs) uv = Displace(ring, uv);
}

ENGINE_COMPONENT(WaterWaveEffect_L) {
    t.base<PostEffectsBase>();
    t.field("distanceFactor", &WaterWaveEffect_L::distanceFactor);
    t.field("timeFactor", &WaterWaveEffect_L::timeFactor);
    t.field("totalFactor", &WaterWaveEffect_L::totalFactor);
    t.field("waveWidth", &WaterWaveEffect_L::waveWidth);
    t.field("waveSpeed", &WaterWaveEffect_L::waveSpeed);
    t.field("timeTemp", &WaterWaveEffect_L::timeTemp);
    t.field("timer", &WaterWaveEffect_L::timer);
}

}  // namespace dinosea
