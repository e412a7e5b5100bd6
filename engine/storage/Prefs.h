#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// The key-value preference store, kept in "prefs.json" in the user's data folder. Every change
// is written through at once, atomically. A damaged file is moved aside with a warning and the
// store starts empty.
class Prefs : public Service {
  public:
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

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
