/*
 * Holds the preferences as one JSON object in memory, read at construction and written out whole
 * after a change. Setters pass `acceptable` first, then change `values_` and call `save`; getters
 * look at `values_` alone and give the fallback when the key is missing or its value does not fit.
 * Once `load` has cleared `writable_`, changes still take effect in memory for the run but do not
 * reach the disk.
 */
#include "engine/storage/Prefs.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/DataFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

Prefs::Prefs(Engine& engine) : file_(engine.config().user_dir / "prefs.json") {
    load();
}

void Prefs::load() {
    auto text = read_data_file(file_, kLargestFile);
    if (text.status == FileText::Status::Missing) return;
    if (text.too_large) {
        auto aside = keep_damaged_file(file_);
        // Writing stays allowed only if the old file was moved away; otherwise the first change
        // would replace it.
        writable_ = !aside.empty();
        Log::error("Preferences not read: " + text.error + "; they start afresh" +
                   (aside.empty() ? "; not overwritten" : "; kept as " + aside.string()));
        return;
    }
    if (text.status == FileText::Status::Unreadable) {
        Log::error("Preferences not read: " + text.error + "; they start afresh for this run");
        writable_ = false;
        return;
    }
    auto parsed = parse_json(text.text, file_.string());
    // Valid JSON of another kind, such as an array, counts as damage too, since the rest of the
    // class looks values up by key.
    if (parsed.value && parsed.value->is_object()) {
        values_ = std::move(*parsed.value);
        return;
    }
    auto aside = keep_damaged_file(file_);
    writable_ = !aside.empty();
    Log::warning("Preferences in " + file_.string() + " were damaged and start afresh (" +
                 (parsed.error.empty() ? "not an object" : parsed.error) + ")" +
                 (aside.empty() ? "; not overwritten" : "; kept as " + aside.string()));
}

void Prefs::save() {
    if (!writable_) {
        Log::error("Preferences not saved: " + file_.string() +
                   " could not be read, so it is not overwritten");
        return;
    }
    std::string text = values_.dump(2);
    std::string err = text.size() > kLargestFile
                          ? file_.string() + " would be too large to read back"
                          : write_file_atomically(file_, text);
    // The new value stays in memory after a failed write, and the next change tries to write it
    // again.
    if (!err.empty()) Log::error("Preferences not saved: " + err);
}

// Must run before `values_` changes: `dump` throws on text that is not UTF-8, so one bad string
// would also break later saves.
bool Prefs::acceptable(const std::string& key, const std::string& problem) const {
    if (problem.empty() && is_valid_utf8(key)) return true;
    Log::error("Preference not saved: " +
               (problem.empty() ? "the key is not valid UTF-8" : problem));
    return false;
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
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    auto v = it->get<std::int64_t>();
    // Catches unsigned values too large for `v`: 18446744073709551615 would appear there as -1 and
    // pass the range test below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::numeric_limits<int>::max())
        return fallback;
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
               ? static_cast<int>(v)
               : fallback;
}

// Whole numbers are accepted, so a value from `set_int` can be read here. The reverse fails:
// `get_int` gives its fallback for 5.0.
float Prefs::get_float(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::abs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : fallback;
}

void Prefs::set_string(const std::string& key, const std::string& value) {
    if (!acceptable(key, is_valid_utf8(value) ? "" : "\"" + key + "\" is not valid UTF-8")) return;
    values_[key] = value;
    save();
}

void Prefs::set_int(const std::string& key, int value) {
    if (!acceptable(key, "")) return;
    values_[key] = value;
    save();
}

void Prefs::set_float(const std::string& key, float value) {
    if (!acceptable(key, std::isfinite(value) ? "" : "\"" + key + "\" is not a finite number"))
        return;
    values_[key] = value;
    save();
}

void Prefs::remove(const std::string& key) {
    // `erase` returns the number of keys removed, so an absent key causes no write.
    if (values_.erase(key)) save();
}

void Prefs::remove_all() {
    values_ = nlohmann::json::object();
    save();
}

}  // namespace engine
