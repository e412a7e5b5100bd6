#pragma once

#include <functional>
#include <vector>

#include "engine/anim/FrameAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LabelWidget.h"

namespace dinosea {

// The grown-ups' gate in front of every outside link of the Apple edition: "a + b = ?" with
// three answers. The right answer runs the guarded action once; a wrong press or the close
// button dismisses the gate and nothing happens.
class NumLockView : public engine::Component {
  public:
    enum class State { Asking, Passed, Failed };

    engine::Ref<engine::GameObject> _Close;
    engine::Ref<engine::LabelWidget> _AddNum1;
    engine::Ref<engine::LabelWidget> _AddNum2;
    engine::Ref<engine::GameObject> _QuePos;
    engine::Ref<engine::GameObject> _HiEn;
    engine::Ref<engine::GameObject> _HiCn;
    engine::Ref<engine::GameObject> _HiCnTr;
    engine::Ref<engine::GameObject> _HiKo;
    engine::Ref<engine::GameObject> _HiJa;
    engine::Ref<engine::GameObject> _HiRussian;
    engine::Ref<engine::GameObject> _HiSpanish;
    engine::Ref<engine::GameObject> _HiFrench;
    std::vector<engine::Ref<engine::GameObject>> _Anses;
    std::vector<engine::Ref<engine::LabelWidget>> _AnsNums;
    std::function<void()> m_PassedHandle;
    int m_TrueAnsID = 0;
    engine::Ref<engine::FrameAnimator> m_Anim;

    // Opens a gate for `action` unless one is open already (a second tap on a guarded button
    // must not stack gates); null when none was opened.
    static engine::GameObject* Open(std::function<void()> action);
    static bool IsOpen();

    void Init(std::function<void()> passedHandle) { m_PassedHandle = std::move(passedHandle); }

    // The numbers asked: a + b, the right answer and the two wrong ones by slot.
    int first() const { return a_; }
    int second() const { return b_; }
    int answer_in_slot(int slot) const { return answers_[static_cast<std::size_t>(slot)]; }
    State state() const { return state_; }

    void on_start() override;

  private:
    void InitData();
    void ShowGreeting();
    void OnAnswerPress(int slot, bool down);
    void Pass(engine::GameObject& button);
    void Fail();
    // Scales towards `to` times the current scale over `duration`, and 0.1 s later back.
    void TweenPress(engine::GameObject& target, float duration, float to);
    void YieldMethod(std::function<void()> method, float yieldTime);

    int a_ = 0, b_ = 0;
    int answers_[3] = {0, 0, 0};
    State state_ = State::Asking;
};

}  // namespace dinosea
