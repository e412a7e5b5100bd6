#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/behaviours/VoidEvent.h"

namespace dinosea {

// The home button of a level, safe from a child's stray tap: the first tap unlocks it for 2 s,
// a second tap in that time leaves for `_NextLevel`.
class Home : public engine::Component {
  public:
    static constexpr float kPressLockTime = 0.8f;
    static constexpr float kUnlockedTime = 2.0f;

    engine::Ref<engine::GameObject> _LockSprite;
    engine::Ref<engine::GameObject> _UnlockSprite;
    std::string _NextLevel;
    bool m_Lock = true;
    bool m_PressLock = false;
    VoidEvent _event;

    bool Lock() const { return m_Lock; }
    void SetLock(bool value);

    void on_start() override;
    void OnPress(bool down);
    void OnClick();

  private:
    engine::Routine IE_Relock();
    void Confirm();
    engine::GameObject* CurrentLook() const;

    bool confirmed_ = false;
};

}  // namespace dinosea
