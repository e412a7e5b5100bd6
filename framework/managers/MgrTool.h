#pragma once

#include <functional>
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

    // A whole number in [from, to) other than `except`.
    int RandomExcept(int from, int to, int except);

    // Cancels every random-interval call and every routine running here.
    void Clear();

    void on_frame() override;
};

}  // namespace dinosea
