#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Named events for the analytics service. By default each event becomes one JSON line in
// "<user data>/analytics.jsonl". A failing backend never reaches the caller: its error is
// logged with the "Analytics: " prefix and the call returns normally.
class Analytics : public Service {
  public:
    // A backend; it may throw.
    using Sink = std::function<void(const std::string& event)>;

    explicit Analytics(Engine& engine);
    static Analytics& instance() { return Engine::current().service<Analytics>(); }

    void log_event(const std::string& name);
    // Every event sent in this run, in order.
    const std::vector<std::string>& events() const { return events_; }

    void set_sink(Sink sink) { sink_ = std::move(sink); }
    const std::filesystem::path& file() const { return file_; }

  private:
    void append_line(const std::string& name);

    Engine& engine_;
    std::filesystem::path file_;
    Sink sink_;
    std::vector<std::string> events_;
};

}  // namespace engine
