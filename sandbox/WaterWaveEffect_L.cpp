#include "sandbox/WaterWaveEffect_L.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace dinosea {

using engine::Vec2;

float WaterWaveEffect_L::BarTop(float screenHeight) {
    return kBarTopPixels * screenHeight / kReferenceHeight;
}

void WaterWaveEffect_L::RestartRing() {
    const float w = static_cast<float>(std::max(engine::Camera::screen_width(), 1));
    const float h = static_cast<float>(std::max(engine::Camera::screen_height(), 1));
    startPos = {mousePos.x / w, mousePos.y / h, 0, 0};
    waveStartTime = static_cast<float>(engine::Time::now());
}

void WaterWaveEffect_L::on_frame() {
    const engine::Touch* touch = engine::Engine::current().service<engine::Input>().touch(0);
    if (touch && touch->phase == engine::TouchPhase::Began) {
        mousePos = touch->position;
        if (mousePos.y < BarTop(static_cast<float>(engine::Camera::screen_height()))) return;
        isDown = true;
        tempFactor = 1;
        // The ring starts where this touch is, even when it ends in the same frame.
        RestartRing();
        timer = 0;
        if (fade_.running()) stop_routine(fade_);
        fade_ = start_routine(StopWeave());
    }
    if (touch && touch->phase == engine::TouchPhase::Ended) {
        isDown = false;
        timer = 0.2f;
    } else if (isDown && touch) {
        mousePos = touch->position;
        if (timer >= timeTemp) {
            timer = 0;
            RestartRing();
        }
        timer += engine::Time::delta();
    }
}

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

Vec2 WaterWaveEffect_L::displace(Vec2 uv) const {
    const float total = get_float("_totalFactor");
    if (total <= 0 || shader != kShader) return uv;
    const float h = static_cast<float>(std::max(engine::Camera::screen_height(), 1));
    // The item bar never ripples.
    if (uv.y * h < BarTop(h)) return uv;
    auto start = get_vector("_startPos");
    const float aspect = static_cast<float>(engine::Camera::screen_width()) / h;
    Vec2 d{(uv.x - start[0]) * aspect, uv.y - start[1]};
    const float dist = d.length();
    const float ring = dist - get_float("_curWaveDis");
    const float width = get_float("_waveWidth", 0.3f);
    if (dist <= 0 || std::abs(ring) > width) return uv;
    const float wave = std::sin(dist * get_float("_distanceFactor") +
                                static_cast<float>(engine::Time::now()) * get_float("_timeFactor"));
    const float amount = wave * 0.006f * total * (1 - std::abs(ring) / width);
    Vec2 dir = d / dist;
    return {uv.x + dir.x * amount / aspect, uv.y + dir.y * amount};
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
