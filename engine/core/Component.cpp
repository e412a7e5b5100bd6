/*
 * Connects a component to its object and to the running engine. Routines and delayed calls are
 * handed to the engine's scheduler with this component as their owner, and calls by name go
 * through the method table of the registered type. Apart from the destructor, whatever needs the
 * engine requires one to be running.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// A component may outlive the engine, so a missing one is accepted here. Otherwise unregistering
// clears its slot, which would be left pointing at freed memory.
Component::~Component() {
    if (Engine* e = Engine::current_or_null()) e->unregister_component(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

bool Component::is_active_and_enabled() const {
    return enabled_ && owner_->active_in_hierarchy() && !destroying_;
}

// While the engine is building, or while the object is inactive, only the flag changes and no hook
// runs. on_disable runs only to match an earlier enable, and enable_called_ is cleared before the
// hook so that a nested call cannot run it twice.
void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine::current().building() || !owner_->active_in_hierarchy()) return;
    if (enabled) {
        owner_->activate_component(*this);
    } else if (enable_called_) {
        enable_called_ = false;
        on_disable();
    }
}

RoutineHandle Component::start_routine(Routine routine) {
    return Engine::current().scheduler().start(*this, std::move(routine));
}

void Component::stop_routine(const RoutineHandle& handle) {
    Engine::current().scheduler().stop(handle);
}
void Component::stop_all_routines() {
    Engine::current().scheduler().stop_all(*this);
}

void Component::invoke(const std::string& method, float delay) {
    Engine::current().scheduler().invoke(*this, method, delay, -1.0f);
}

void Component::invoke_repeating(const std::string& method, float first_delay, float period) {
    // A zero or negative period is turned into a single call, since invoke() uses a period of -1
    // to mean no repeat.
    if (period <= 0.00001f) {
        Log::warning("invoke_repeating of \"" + method +
                     "\" needs a period above zero; calling once");
        invoke(method, first_delay);
        return;
    }
    Engine::current().scheduler().invoke(*this, method, first_delay, period);
}

void Component::cancel_invoke(const std::string& method) {
    Engine::current().scheduler().cancel(*this, method);
}
void Component::cancel_invoke() {
    Engine::current().scheduler().cancel_all(*this);
}
bool Component::is_invoking(const std::string& method) const {
    return Engine::current().scheduler().is_invoking(*this, method);
}
bool Component::is_invoking() const {
    return Engine::current().scheduler().is_invoking(*this);
}

namespace {

const MethodInfo* find_method(const Component& c, const std::string& method) {
    const MethodInfo* m = c.type_info() ? c.type_info()->find_method(method) : nullptr;
    if (!m) {
        std::string type = c.type_info() ? c.type_info()->name : std::string("component");
        Log::warning("No method \"" + method + "\" on " + type + " of \"" + c.name() + "\"");
    }
    return m;
}

}  // namespace

// Prefers the form without arguments. A method registered only with a string or a float still
// runs, receiving an empty string or 0.
bool Component::call_method(const std::string& method) {
    const MethodInfo* m = find_method(*this, method);
    if (!m) return false;
    if (m->call)
        m->call(*this);
    else if (m->call_string)
        m->call_string(*this, std::string());
    else if (m->call_float)
        m->call_float(*this, 0.0f);
    return true;
}

// Falls back to the form without arguments and drops `arg`. A method that takes only a float is
// not called and gives false.
bool Component::call_method(const std::string& method, const std::string& arg) {
    const MethodInfo* m = find_method(*this, method);
    if (!m) return false;
    if (m->call_string)
        m->call_string(*this, arg);
    else if (m->call)
        m->call(*this);
    else
        return false;
    return true;
}

bool Component::call_method(const std::string& method, float arg) {
    const MethodInfo* m = find_method(*this, method);
    if (!m) return false;
    if (m->call_float)
        m->call_float(*this, arg);
    else if (m->call)
        m->call(*this);
    else
        return false;
    return true;
}

}  // namespace engine
