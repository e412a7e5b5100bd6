#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace dinosea {

// The game's shared clock for small things: delayed calls, actions at random intervals while an
// object lives, scale pulses and reward flights. Everything runs on this manager, so Clear()
// (made at every scene change) cancels all of it. All times are game time.
class MgrTool : public engine::Component {
  public:
    // One action repeated at random intervals while its object lives.
    struct RM {
        engine::Ref<engine::GameObject> Go;
        std::function<void()> Method;
        std::function<void(float)> DurMethod;
        float LastTime = 0;
        float Duration = 0;
        float Min = 0;
        float Max = 0;
    };

    std::vector<RM> m_RMPool;
    engine::Ref<engine::GameObject> _TempGo;
    float _TempTime = 0;

    // Calls `method` after `yieldTime` seconds (0: the next frame). When `owner` is given the
    // call is skipped if the owner has been destroyed by then, so a lambda that captures its
    // component never runs on a dead one.
    void YieldMethod(float yieldTime, std::function<void()> method,
                     const engine::Object* owner = nullptr);
    // Calls `method` at the end of the current frame.
    void YieldMethod(std::function<void()> method, const engine::Object* owner = nullptr);
    engine::Routine IE_YieldMethod(float yieldTime, std::function<void()> method,
                                   engine::Ref<engine::Object> owner, bool has_owner);
    engine::Routine IE_YieldMethod(std::function<void()> method, engine::Ref<engine::Object> owner,
                                   bool has_owner);

    void RandomMethod(engine::GameObject* go, std::function<void()> method, float minDuration,
                      float maxDuration);
    void RandomMethod(engine::GameObject* go, std::function<void(float)> method, float minDuration,
                      float maxDuration);

    // Press pulse: towards `to` times the object's scale over `duration`, turned back after 0.1 s.
    void TweenPress(engine::GameObject* go, float duration, float to);
    // Shake pulse of the object's scale after `delay`; ignored for the object shaken last if
    // that shake began less than 0.5 s ago.
    void TweenShake(engine::GameObject* go, float delay);
    // Reward flight: after `duration`, go1 flies into `target` over `time` while go2 hops `y`
    // up and back down; then `action` runs.
    void CollectionAnimation(engine::GameObject* target, engine::GameObject* go1,
                             engine::GameObject* go2, float y, float time, float duration,
                             std::function<void()> action);

    // A whole number in [from, to) other than `except`.
    int RandomExcept(int from, int to, int except);

    // Cancels every random-interval call and every routine running here.
    void Clear();

    void on_frame() override;

  private:
    // The scale an object rests at while pulses run on it. Overlapping shakes and presses all
    // start from it, so a pulse begun mid-pulse never leaves the object at a wrong size.
    struct RestScale {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 scale;
        int users = 0;
    };
    engine::Vec3 hold_rest_scale(engine::GameObject& go);
    void release_rest_scale(const engine::Ref<engine::GameObject>& go);

    engine::Routine IE_Shake(engine::Ref<engine::GameObject> go, float delay);
    engine::Routine IE_Press(engine::Ref<engine::GameObject> go, float duration, float to);
    engine::Routine IE_Collection(engine::Ref<engine::GameObject> target,
                                  engine::Ref<engine::GameObject> go1,
                                  engine::Ref<engine::GameObject> go2, float y, float time,
                                  float duration, std::function<void()> action);

    std::map<const engine::GameObject*, RestScale> rest_scales_;
};

}  // namespace dinosea
