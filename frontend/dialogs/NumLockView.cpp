/*
 * Asks a sum with three answers and runs a stored action if the right one is tapped. A gate is
 * created through the prefab manager, which hands the action to Init by way of the hook registered
 * at start-up. on_start then draws the numbers, shows a greeting and wires the buttons. From there
 * state_ decides everything: it leaves Asking once, for Passed or Failed, and both ends destroy
 * the gate after a short delay.
 */
#include "frontend/dialogs/NumLockView.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrPrefab.h"
#include "framework/managers/MgrTool.h"
#include "frontend/screens/SystemLanguage.h"

namespace dinosea {

namespace {

constexpr float kPressTime = 0.2f;
constexpr float kPressScale = 1.2f;
constexpr float kFlyTime = 0.3f;
// Must stay below kCloseDelay: the delayed action belongs to the gate, so a gate destroyed first
// would take the action with it. At 0.5 s against 0.6 s the action runs just before the gate goes.
constexpr float kActionDelay = 0.5f;
constexpr float kCloseDelay = 0.6f;

// The framework opens the gate and hands it the action through this.
const bool kRegistered = [] {
    // Runs during static initialisation, so the hook is in place before a gate is asked for. A
    // view without a NumLockView drops the action.
    MgrPrefab::SetNumLockGate([](engine::GameObject& view, std::function<void()> action) {
        if (auto* gate = view.get_component<NumLockView>()) gate->Init(std::move(action));
    });
    return true;
}();

// A whole number in [from, to) other than the excluded ones.
int RandomExcept(int from, int to, int except1, int except2) {
    // Draws again until the value is allowed, so the range must hold at least one value that is
    // not excluded or the loop never ends. To exclude a single value, pass it twice.
    engine::Random& rnd = engine::Random::global();
    int v = rnd.range(from, to);
    while (v == except1 || v == except2) v = rnd.range(from, to);
    return v;
}

void SetNumber(const engine::Ref<engine::LabelWidget>& label, int value) {
    if (engine::LabelWidget* l = label.get()) l->text = std::to_string(value);
}

}  // namespace

bool NumLockView::IsOpen() {
    return engine::GameObject::find_first_of_type<NumLockView>(true) != nullptr;
}

engine::GameObject* NumLockView::Open(std::function<void()> action) {
    // A refused call drops its action; the gate already open keeps its own.
    if (IsOpen()) return nullptr;
    return App::MgrPrefab().CreateNumLockView(std::move(action));
}

void NumLockView::on_start() {
    InitData();
    ShowGreeting();
    // A reference set in the template wins; the search through the children is only the fallback.
    if (!m_Anim) m_Anim = game_object().get_component_in_children<engine::FrameAnimator>();
    if (engine::GameObject* close = _Close.get())
        engine::TapListener::get(*close).on_press.add(this, [this](engine::GameObject&, bool down) {
            // Closes on the press itself, without waiting for the release. The action is not run
            // here.
            if (down) engine::GameObject::destroy(&game_object());
        });
    // The slot index is captured by value and later compared with m_TrueAnsID, so _Anses and
    // _AnsNums must list the slots in the same order.
    for (std::size_t i = 0; i < _Anses.size(); ++i)
        if (engine::GameObject* button = _Anses[i].get())
            engine::TapListener::get(*button).on_press.add(
                this, [this, i](engine::GameObject&, bool down) {
                    OnAnswerPress(static_cast<int>(i), down);
                });
}

void NumLockView::InitData() {
    engine::Random& rnd = engine::Random::global();
    a_ = rnd.range_inclusive(10, 20);
    b_ = rnd.range_inclusive(1, 10);
    int right = a_ + b_;
    // Both offsets lie in -5 to 5, are never 0 and differ from each other, so the three answers
    // are always distinct. The smallest sum is 11, so a wrong answer is never below 6.
    int c = RandomExcept(-5, 6, 0, 0);
    int d = RandomExcept(-5, 6, 0, c);
    m_TrueAnsID = rnd.range(0, 3);
    int f = RandomExcept(0, 3, m_TrueAnsID, m_TrueAnsID);
    // The slots 0, 1 and 2 add up to 3, so subtracting the two taken leaves the free one. With 14
    // + 7, the right slot 0, f = 2, c = -2 and d = 4, the slots read 21, 25, 19.
    int third = 3 - m_TrueAnsID - f;
    answers_[m_TrueAnsID] = right;
    answers_[f] = right + c;
    answers_[third] = right + d;
    SetNumber(_AddNum1, a_);
    SetNumber(_AddNum2, b_);
    // Bounded by both sizes: the template may hold fewer labels, and answers_ has just three
    // entries.
    for (std::size_t i = 0; i < _AnsNums.size() && i < 3; ++i) SetNumber(_AnsNums[i], answers_[i]);
}

void NumLockView::ShowGreeting() {
    // Only switches one greeting on; the others stay as the template left them.
    if (engine::GameObject* hi = (IsChineseSystem() ? _HiCn : _HiEn).get()) hi->set_active(true);
}

void NumLockView::OnAnswerPress(int slot, bool down) {
    // One answer only: after a wrong press every button is dead, so pressing all three at
    // once, or wrong then right, never opens the link; after a right one it opens once.
    if (state_ != State::Asking) return;
    engine::GameObject* button = _Anses[static_cast<std::size_t>(slot)].get();
    if (!button) return;
    // A wrong answer counts as soon as it is pressed, a right one only when released. Holding the
    // right button while pressing a wrong one therefore fails, and the later release is ignored
    // because the state is no longer Asking.
    bool right = slot == m_TrueAnsID;
    if (down) {
        TweenPress(*button, kPressTime, kPressScale);
        if (!right) Fail();
        return;
    }
    if (right) Pass(*button);
}

void NumLockView::Fail() {
    // Set before anything else so that further presses are dead during the 0.6 s in which the gate
    // is still on screen.
    state_ = State::Failed;
    if (engine::FrameAnimator* anim = m_Anim.get()) anim->play("Shake");
    engine::GameObject::destroy(&game_object(), kCloseDelay);
}

void NumLockView::Pass(engine::GameObject& button) {
    state_ = State::Passed;
    // The button flies onto the question mark's place. The target is a local position, so the two
    // need parents that share the same frame.
    if (engine::GameObject* question = _QuePos.get())
        engine::PositionTween::begin(button, kFlyTime, question->transform().local_position());
    // An empty handler is skipped, and the gate still closes as after any right answer.
    if (m_PassedHandle) YieldMethod(m_PassedHandle, kActionDelay);
    engine::GameObject::destroy(&game_object(), kCloseDelay);
}

void NumLockView::TweenPress(engine::GameObject& target, float duration, float to) {
    engine::Vec3 rest = target.transform().local_scale();
    engine::ScaleTween::begin(target, duration, rest * to);
    // The button may be gone when the delayed call comes, so it is held by a Ref and looked up
    // again instead of being captured by pointer.
    engine::Ref<engine::GameObject> ref(&target);
    YieldMethod(
        [ref, duration, rest] {
            if (engine::GameObject* t = ref.get()) engine::ScaleTween::begin(*t, duration, rest);
        },
        0.1f);
}

void NumLockView::YieldMethod(std::function<void()> method, float yieldTime) {
    // Runs on game time and belongs to the gate: it dies with it.
    App::MgrTool().YieldMethod(yieldTime, std::move(method), this);
}

ENGINE_COMPONENT(NumLockView) {
    t.field("_Close", &NumLockView::_Close);
    t.field("_AddNum1", &NumLockView::_AddNum1);
    t.field("_AddNum2", &NumLockView::_AddNum2);
    t.field("_QuePos", &NumLockView::_QuePos);
    t.field("_HiEn", &NumLockView::_HiEn);
    t.field("_HiCn", &NumLockView::_HiCn);
    t.field("_HiCnTr", &NumLockView::_HiCnTr);
    t.field("_HiKo", &NumLockView::_HiKo);
    t.field("_HiJa", &NumLockView::_HiJa);
    t.field("_HiRussian", &NumLockView::_HiRussian);
    t.field("_HiSpanish", &NumLockView::_HiSpanish);
    t.field("_HiFrench", &NumLockView::_HiFrench);
    t.field("_Anses", &NumLockView::_Anses);
    t.field("_AnsNums", &NumLockView::_AnsNums);
    t.field("m_TrueAnsID", &NumLockView::m_TrueAnsID);
    t.field("m_Anim", &NumLockView::m_Anim);
}

}  // namespace dinosea
