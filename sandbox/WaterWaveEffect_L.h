#pragma once

#include <array>
#include <span>

#include "engine/core/Math.h"
#include "sandbox/PostEffectsBase.h"

namespace dinosea {

// The ripple around the finger when the child touches the sea above the item bar: a ring that
// restarts under a moving finger and fades out half a second after the latest touch.
class WaterWaveEffect_L : public PostEffectsBase {
  public:
    static constexpr const char* kShader = "WaterWave";
    // Touches lower than this (pixels from the bottom at the reference height) are on the bar.
    static constexpr float kBarTopPixels = 440;
    static constexpr float kReferenceHeight = 1536;

    float distanceFactor = 60;
    float timeFactor = -30;
    float totalFactor = 1;
    float waveWidth = 0.3f;
    float waveSpeed = 0.3f;
    float waveStartTime = 0;
    std::array<float, 4> startPos{0.5f, 0.5f, 0, 0};
    float tempFactor = 0;
    bool isStopWeave = false;
    bool isDown = false;
    engine::Vec2 mousePos;
    float timeTemp = 0.05f;
    float timer = 0.2f;

    // The bar's top on this screen, in pixels from the bottom.
    static float BarTop(float screenHeight);

    void on_frame() override;
    void on_late_frame() override;
    engine::Vec2 displace(engine::Vec2 uv) const override;
    void displace_all(std::span<engine::Vec2> uvs) const override;

  protected:
    bool Supports(const std::string& name) const override { return name == kShader; }

  private:
    // The ring as one picture reads it from the effect's parameters.
    struct Ring {
        float total, curWaveDis, waveWidth, distanceFactor, timeFactor, now, height, aspect;
        std::array<float, 4> startPos;
    };
    Ring ReadRing() const;
    bool Ripples(const Ring& ring) const { return ring.total > 0 && shader == kShader; }
    static engine::Vec2 Displace(const Ring& ring, engine::Vec2 uv);
    engine::Routine StopWeave();
    void RestartRing();
    engine::RoutineHandle fade_;
};

}  // namespace dinosea
