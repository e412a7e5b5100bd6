/*
 * Joins a prefix to the active scene's name and sends it through EventAnalytic; the name is looked
 * up at each callback, not remembered from the time of entering.
 */
#include "frontend/analytics/SceneAnalyticLog.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "frontend/analytics/EventAnalytic.h"

namespace dinosea {

namespace {

std::string active_scene() {
    return engine::Engine::current().scenes().active_name();
}

}  // namespace

void SceneAnalyticLog::on_enable() {
    EventAnalytic::LogEvent("Enter_" + active_scene());
}

void SceneAnalyticLog::on_destroy() {
    EventAnalytic::LogEvent("Exit_" + active_scene());
}

ENGINE_COMPONENT(SceneAnalyticLog) {}

}  // namespace dinosea
