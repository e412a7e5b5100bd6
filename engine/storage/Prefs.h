#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// The key-value preference store, kept in "prefs.json" in the user's data folder. Every change
// is written through at once, atomically. A damaged file is kept aside with a warning and the
// store starts empty; a file that exists but cannot be read is never overwritten. Values that
// could not be read back (not finite, not UTF-8) are refused with an error.
class Prefs : public Service {
  public:
    // A few settings and counters; a file far beyond that is not ours and is kept aside.
    static constexpr std::uintmax_t kLargestFile = 4 * 1024 * 1024;

    explicit Prefs(Engine& engine);
    static Prefs& instance() { return Engine::current().service<Prefs>(); }

    bool has(const std::string& key) const;
    std::string get_string(const std::string& key, const std::string& fallback = "") const;
    int get_int(const std::string& key, int fallback = 0) const;
    float get_float(const std::string& key, float fallback = 0) const;
    void set_string(const std::string& key, const std::string& value);
    void set_int(const std::string& key, int value);
    void set_float(const std::string& key, float value);
    void remove(const std::string& key);
    void remove_all();

    const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    void save();
    // Logs `problem` (or a key that is not UTF-8) and says whether the value may be stored.
    bool acceptable(const std::string& key, const std::string& problem) const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool writable_ = true;
};

}  // namespace engine
