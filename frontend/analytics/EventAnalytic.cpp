/*
 * Forwards an event name to the engine's analytics and logs whatever it throws, including types
 * not derived from std::exception, which need the second handler.
 */
#include "frontend/analytics/EventAnalytic.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/host/Analytics.h"

namespace dinosea {

void EventAnalytic::LogEvent(const std::string& name) {
    try {
        engine::Analytics::instance().log_event(name);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Analytics: ") + e.what());
    } catch (...) {
        engine::Log::error("Analytics: unknown failure");
    }
}

}  // namespace dinosea
