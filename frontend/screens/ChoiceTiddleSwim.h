#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace dinosea {

// A small fish of the map: it swims in straight lines to random points of a band near the top
// of the screen, facing where it goes, slower for longer trips, for as long as the map is open.
class ChoiceTiddleSwim : public engine::Component {
  public:
    static constexpr float kMinX = 1.78f;
    static constexpr float kMaxX = 7.64f;
    static constexpr float kMinY = 3.72f;
    static constexpr float kMaxY = 4.25f;
    static constexpr float kMinSecondsPerUnit = 3.5f;
    static constexpr float kMaxSecondsPerUnit = 5;

    void on_start() override;

    // The last trip's aim and duration, for whoever watches the fish.
    engine::Vec3 target() const { return target_; }
    float travel_time() const { return travel_time_; }

  private:
    engine::Routine IE_Swim();
    void StartTrip();

    engine::Vec3 target_;
    float travel_time_ = 0;
};

}  // namespace dinosea
