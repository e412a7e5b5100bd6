#include "framework/managers/MgrTool.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace dinosea {

void MgrTool::YieldMethod(float yieldTime, std::function<void()> method,
                          const engine::Object* owner) {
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
        if (!m_RMPool[i].Go) {
            m_RMPool.erase(m_RMPool.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m_RMPool[i].LastTime > m_RMPool[i].Duration) {
            auto method = m_RMPool[i].Method;
            auto dur_method = m_RMPool[i].DurMethod;
            float duration = m_RMPool[i].Duration;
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

int MgrTool::RandomExcept(int from, int to, int except) {
    bool only_except = to - from == 1 && from == except;
    if (to <= from || only_except) {
        // Nothing else to draw: answer at once instead of drawing for ever.
        engine::Log::warning("RandomExcept has no value besides " + std::to_string(except) +
                             " in [" + std::to_string(from) + ", " + std::to_string(to) + ")");
        return from;
    }
    engine::Random& rnd = engine::Random::global();
    int v = rnd.range(from, to);
    while (v == except) v = rnd.range(from, to);
    return v;
}

void MgrTool::Clear() {
    m_RMPool.clear();
    stop_all_routines();
}

ENGINE_COMPONENT(MgrTool) {}

}  // namespace dinosea
