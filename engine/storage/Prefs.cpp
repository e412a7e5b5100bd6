#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

Prefs::Prefs(Engine& engine) : file_(engine.config().user_dir / "prefs.json") {
    load();
}

void Prefs::load() {
    auto text = read_text_file(file_);
    if (!text) return;
    try {
        auto parsed = nlohmann::json::parse(*text);
        if (!parsed.is_object()) throw std::runtime_error("not an object");
        values_ = std::move(parsed);
    } catch (const std::exception&) {
        auto aside = keep_damaged_file(file_);
        Log::warning("Preferences in " + file_.string() + " were damaged and start afresh" +
                     (aside.empty() ? std::string() : " (kept as " + aside.string() + ")"));
        values_ = nlohmann::json::object();
    }
}

void Prefs::save() {
    std::string err = write_file_atomically(file_, values_.dump(2));
    if (!err.empty()) Log::error("Preferences not saved: " + err);
}

bool Prefs::has(const std::string& key) const {
    return values_.contains(key);
}

std::string Prefs::get_string(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int Prefs::get_int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Prefs::get_float(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<float>() : fallback;
}

void Prefs::set_string(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

void Prefs::set_int(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void Prefs::set_float(const std::string& key, float value) {
    values_[key] = value;
    save();
}

void Prefs::remove(const std::string& key) {
    if (values_.erase(key)) save();
}

void Prefs::remove_all() {
    values_ = nlohmann::json::object();
    save();
}

}  // namespace engine
