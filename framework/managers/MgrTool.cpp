/*
 * Runs delayed calls, scale pulses and reward flights as routines on this component, and walks a
 * pool of randomly repeated actions once per frame. The public calls wrap raw pointers in
 * engine::Ref before starting a routine, because the objects may be destroyed while it waits.
 * Press and shake share rest_scales_, which remembers an object's resting scale and counts the
 * pulses using it. Clear empties the pool and that table together with the routines that depend on
 * them.
 */
#include "framework/managers/MgrTool.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"

namespace dinosea {

void MgrTool::YieldMethod(float yieldTime, std::function<void()> method,
                          const engine::Object* owner) {
    // Whether an owner was given travels separately from the Ref: an empty Ref alone could mean
    // either "no owner" or "owner destroyed", and the method must still run in the first case.
    start_routine(IE_YieldMethod(yieldTime, std::move(method),
                                 engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)),
                                 owner != nullptr));
}

void MgrTool::YieldMethod(std::function<void()> method, const engine::Object* owner) {
    start_routine(IE_YieldMethod(std::move(method),
                                 engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)),
                                 owner != nullptr));
}

engine::Routine MgrTool::IE_YieldMethod(float yieldTime, std::function<void()> method,
                                        engine::Ref<engine::Object> owner, bool has_owner) {
    co_await engine::wait_seconds(yieldTime);
    if (has_owner && !owner) co_return;
    if (method) method();
}

engine::Routine MgrTool::IE_YieldMethod(std::function<void()> method,
                                        engine::Ref<engine::Object> owner, bool has_owner) {
    co_await engine::end_of_frame();
    if (has_owner && !owner) co_return;
    if (method) method();
}

namespace {

// LastTime counts up to Duration. With min 2 and max 5, a drawn Duration of 4 and a head start of
// 1.5 leave 2.5 s until the first call.
MgrTool::RM make_record(engine::GameObject* go, float min, float max) {
    engine::Random& rnd = engine::Random::global();
    MgrTool::RM r;
    r.Go = engine::Ref<engine::GameObject>(go);
    r.Min = min;
    r.Max = max;
    r.Duration = rnd.range(min, max);
    // A head start, so calls registered together do not fire together.
    r.LastTime = rnd.range(0.0f, min);
    return r;
}

}  // namespace

void MgrTool::RandomMethod(engine::GameObject* go, std::function<void()> method, float minDuration,
                           float maxDuration) {
    RM r = make_record(go, minDuration, maxDuration);
    // Each overload fills one of the two callbacks; the other stays empty and on_frame skips it.
    r.Method = std::move(method);
    m_RMPool.push_back(std::move(r));
}

void MgrTool::RandomMethod(engine::GameObject* go, std::function<void(float)> method,
                           float minDuration, float maxDuration) {
    RM r = make_record(go, minDuration, maxDuration);
    r.DurMethod = std::move(method);
    m_RMPool.push_back(std::move(r));
}

void MgrTool::on_frame() {
    // By index: an action may register more calls, which are looked at on this same pass.
    for (std::size_t i = 0; i < m_RMPool.size();) {
        // The index stays put after an erase, because the next record has just moved into this
        // slot.
        if (!m_RMPool[i].Go) {
            m_RMPool.erase(m_RMPool.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Time is added in the other branch, so an action fires on the pass after the one that
        // took LastTime beyond Duration.
        if (m_RMPool[i].LastTime > m_RMPool[i].Duration) {
            // The callbacks are copied out because the action may register more calls, which can
            // reallocate the pool, or clear it; either would destroy the function while it runs.
            auto method = m_RMPool[i].Method;
            auto dur_method = m_RMPool[i].DurMethod;
            float duration = m_RMPool[i].Duration;
            // The record is rearmed before the action runs, since its slot may be gone afterwards.
            // The action still receives the interval that has just elapsed, not the new one.
            m_RMPool[i].Duration = engine::Random::global().range(m_RMPool[i].Min, m_RMPool[i].Max);
            m_RMPool[i].LastTime = 0;
            std::size_t before = m_RMPool.size();
            if (method) method();
            if (dur_method) dur_method(duration);
            // Clear() inside an action empties the pool; stop walking it then.
            if (m_RMPool.size() < before && m_RMPool.empty()) return;
        } else {
            m_RMPool[i].LastTime += engine::Time::delta();
        }
        ++i;
    }
}

// The first holder stores the object's current scale and later holders get that stored value. A
// press begun while a shake has an object of scale 1 at 1.3 therefore still works from 1. Each
// hold needs one release_rest_scale.
engine::Vec3 MgrTool::hold_rest_scale(engine::GameObject& go) {
    // Entries of destroyed objects go first: the table is keyed by address, and a new object at a
    // reused address would otherwise inherit the old scale and count.
    std::erase_if(rest_scales_, [](const auto& e) { return !e.second.object; });
    auto [it, added] = rest_scales_.try_emplace(&go);
    if (added) it->second = {engine::Ref<engine::GameObject>(&go), go.transform().local_scale(), 0};
    ++it->second.users;
    return it->second.scale;
}

// The entry goes with its last user, so the next pulse reads the scale afresh. An object destroyed
// meanwhile is not found here; its entry is left to the purge in hold_rest_scale.
void MgrTool::release_rest_scale(const engine::Ref<engine::GameObject>& go) {
    auto it = rest_scales_.find(go.get());
    if (it != rest_scales_.end() && --it->second.users <= 0) rest_scales_.erase(it);
}

void MgrTool::TweenPress(engine::GameObject* go, float duration, float to) {
    if (!go) return;
    if (auto* running = go->get_component<engine::ScaleTween>())
        engine::GameObject::destroy_now(running);
    start_routine(IE_Press(engine::Ref<engine::GameObject>(go), duration, to));
}

// The way back starts 0.1 s in, whatever `duration` is: at 0.3 s the pulse turns after a third of
// its way, at 0.05 s it rests at full size for another 0.05 s.
engine::Routine MgrTool::IE_Press(engine::Ref<engine::GameObject> go, float duration, float to) {
    engine::Vec3 rest = hold_rest_scale(*go);
    engine::ScaleTween::begin(*go, duration, rest * to);
    co_await engine::wait_seconds(0.1f);
    if (go) engine::ScaleTween::begin(*go, duration, rest);
    // The hold lasts until the return has had its time, so a pulse begun meanwhile does not take a
    // half-returned scale for the resting one.
    co_await engine::wait_seconds(duration);
    release_rest_scale(go);
}

void MgrTool::TweenShake(engine::GameObject* go, float delay) {
    if (!go) return;
    // One object is remembered, with the time of the call rather than the end of `delay`. Shaking
    // A, then B, then A again within 0.5 s is let through; the shared rest scale covers the
    // overlap.
    if (_TempGo.get() == go && engine::Time::now() - _TempTime < 0.5f) return;
    _TempGo = engine::Ref<engine::GameObject>(go);
    _TempTime = static_cast<float>(engine::Time::now());
    start_routine(IE_Shake(engine::Ref<engine::GameObject>(go), delay));
}

engine::Routine MgrTool::IE_Shake(engine::Ref<engine::GameObject> go, float delay) {
    struct Step {
        float factor, seconds;
    };
    // Factors apply to the rest scale, not to the previous step: a rest scale of 2 goes through
    // 2.6, 1.8, 2.4, 2, 2.1 and back to 2, in 0.45 s altogether.
    static constexpr Step steps[] = {{1.3f, 0.1f},  {0.9f, 0.09f},  {1.2f, 0.08f},
                                     {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};
    co_await engine::wait_seconds(delay);
    if (!go) co_return;
    engine::Vec3 rest = hold_rest_scale(*go);
    for (const Step& step : steps) {
        // Leaves the loop rather than the routine, so that the hold taken above is still released.
        if (!go) break;
        engine::ScaleTween::begin(*go, step.seconds, rest * step.factor);
        co_await engine::wait_seconds(step.seconds);
    }
    release_rest_scale(go);
}

void MgrTool::CollectionAnimation(engine::GameObject* target, engine::GameObject* go1,
                                  engine::GameObject* go2, float y, float time, float duration,
                                  std::function<void()> action) {
    start_routine(
        IE_Collection(engine::Ref<engine::GameObject>(target), engine::Ref<engine::GameObject>(go1),
                      engine::Ref<engine::GameObject>(go2), y, time, duration, std::move(action)));
}

engine::Routine MgrTool::IE_Collection(engine::Ref<engine::GameObject> target,
                                       engine::Ref<engine::GameObject> go1,
                                       engine::Ref<engine::GameObject> go2, float y, float time,
                                       float duration, std::function<void()> action) {
    co_await engine::wait_seconds(duration);
    // Without a target or go1 at this point the flight is dropped and `action` does not run. Once
    // the flight has begun, `action` runs even if the objects disappear on the way.
    if (!target || !go1) co_return;
    // go1 becomes a child of the target first, which makes the zero end position below the
    // target's own origin.
    go1->set_parent(target.get(), true);
    engine::PositionTween::begin(*go1, time, {0, 0, 0});
    // The hop is in go2's own frame, so it rides along with go1's flight when go2 is its child.
    if (go2) engine::Tweens::move_by(go2.get(), {0, y, 0}, time / 2).ease(engine::Ease::OutQuad);
    co_await engine::wait_seconds(time / 2);
    // Both moves are relative and cancel out: with y 50 and time 1, go2 rises 50 in half a second
    // and sinks 50 in the next.
    if (go2) engine::Tweens::move_by(go2.get(), {0, -y, 0}, time / 2).ease(engine::Ease::InCubic);
    co_await engine::wait_seconds(time / 2);
    if (action) action();
}

int MgrTool::RandomExcept(int from, int to, int except) {
    // A range such as [3, 4) with 3 excepted holds nothing to draw, and the loop below would not
    // end.
    bool only_except = to - from == 1 && from == except;
    if (to <= from || only_except) {
        // Nothing else to draw: answer at once instead of drawing for ever.
        engine::Log::warning("RandomExcept has no value besides " + std::to_string(except) +
                             " in [" + std::to_string(from) + ", " + std::to_string(to) + ")");
        // This result may equal `except`, and for an empty range it lies outside the range.
        return from;
    }
    engine::Random& rnd = engine::Random::global();
    int v = rnd.range(from, to);
    while (v == except) v = rnd.range(from, to);
    return v;
}

void MgrTool::Clear() {
    // Stopped routines do not reach their release_rest_scale, so the held scales are dropped here
    // along with them.
    m_RMPool.clear();
    rest_scales_.clear();
    stop_all_routines();
}

ENGINE_COMPONENT(MgrTool) {}

}  // namespace dinosea
