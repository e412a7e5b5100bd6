/*
 * Records named events and passes each to a replaceable sink, which by default appends a JSON line
 * to a file. log_event() is the boundary where a sink's exceptions are caught and logged.
 */
#include "engine/host/Analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

Analytics::Analytics(Engine& engine)
    : engine_(engine), file_(engine.config().user_dir / "analytics.jsonl") {
    sink_ = [this](const std::string& name) { append_line(name); };
}

void Analytics::append_line(const std::string& name) {
    nlohmann::json line = {{"event", name}, {"time", engine_.time().unscaled_time}};
    // The user's data folder may not exist yet on a first run.
    std::error_code ec;
    // A failure here is not checked through ec; it shows when the file cannot be opened below.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file_.string());
    out << line.dump() << '\n';
    // Flushing brings a write error out now, while the stream can still be tested.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + file_.string());
}

void Analytics::log_event(const std::string& name) {
    // Recorded before the sink runs, so events() also holds those whose sink failed.
    events_.push_back(name);
    try {
        if (sink_) sink_(name);
    } catch (const std::exception& e) {
        Log::error(std::string("Analytics: ") + e.what());
    } catch (...) {
        Log::error("Analytics: unknown error");
    }
}

}  // namespace engine
