#pragma once

#include <string>

namespace dinosea {

// The game's one way into the analytics service. A failing service is written to the log and
// never reaches the caller, so a broken backend cannot stop a scene.
class EventAnalytic {
  public:
    static void LogEvent(const std::string& name);
};

}  // namespace dinosea
