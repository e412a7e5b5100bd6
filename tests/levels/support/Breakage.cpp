/*
 * Reads the lists of deliberate data faults and applies them to a copy of the assets. All() turns
 * the list files into Breakage entries, and Apply() takes one of them with a folder such as
 * CopyAssets() makes. For each edit it parses the named file, lets ApplyEdit() change the parsed
 * data and writes it back, so later edits build on earlier ones. Apply() and ApplyEdit() return an
 * empty optional on success and an error text otherwise.
 */
#include "tests/levels/support/Breakage.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/testing/Harness.h"

namespace level_test {
namespace {

using nlohmann::json;

std::filesystem::path ListFolder() {
    return engine::testing::Harness::source_assets().parent_path() / "tests" / "levels" / "data" /
           "breakages";
}

// Empty names are dropped: "A//B/" gives A and B, and an empty path gives no names at all.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> names;
    std::stringstream in(path);
    for (std::string name; std::getline(in, name, '/');)
        if (!name.empty()) names.push_back(name);
    return names;
}

// The array holding the object at `path` and its index there; a template's root has none.
struct Found {
    // Points into the parsed data without owning it; adding to or erasing from this array can
    // leave `object` dangling.
    json* list = nullptr;
    std::size_t index = 0;
    json* object = nullptr;
};

// Walks one name per level and takes the first object of that name. For "A/B" the result is A's
// children array with B's index in it.
std::optional<Found> FindObject(json& data, const std::string& path) {
    std::vector<std::string> names = Split(path);
    bool scene = data.contains("objects");
    if (!scene && names.empty()) return Found{nullptr, 0, &data};
    json* list = scene ? &data["objects"] : &data["children"];
    Found found;
    for (const std::string& name : names) {
        // A path that goes deeper than the data ends here, since an object without children leaves
        // no array to search.
        if (!list || !list->is_array()) return std::nullopt;
        auto it = std::find_if(list->begin(), list->end(), [&](const json& o) {
            return o.is_object() && o.value("name", std::string()) == name;
        });
        if (it == list->end()) return std::nullopt;
        found = {list, static_cast<std::size_t>(it - list->begin()), &*it};
        list = it->contains("children") ? &(*it)["children"] : nullptr;
    }
    return found;
}

// Returns the first component of the type. With `add` a missing one is appended with empty fields,
// otherwise the result is null.
json* FindComponent(json& object, const std::string& type, bool add) {
    json& comps = object["components"];
    if (!comps.is_array()) comps = json::array();
    for (json& c : comps)
        if (c.value("type", std::string()) == type) return &c;
    if (!add) return nullptr;
    comps.push_back({{"type", type}, {"fields", json::object()}});
    return &comps.back();
}

}  // namespace

std::vector<Breakage> Breakages::All() {
    std::vector<Breakage> all;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code a missing folder gives an empty listing instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(ListFolder(), ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // The order of a directory listing is unspecified; sorting keeps the entries in the same order
    // on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        json list = json::parse(in, nullptr, false);
        // A file that fails to parse still yields an entry. Its edits are empty, so Apply()
        // answers "no edits" and the bad file does not go unnoticed.
        if (!list.is_object()) {
            all.push_back({file.stem().string(), "Unreadable", "play", "", json::array()});
            continue;
        }
        for (const json& entry : list.value("breakages", json::array()))
            all.push_back({file.stem().string(), entry.value("name", std::string("Unnamed")),
                           entry.value("check", std::string("play")),
                           list.value("play", std::string()), entry.value("edits", json::array())});
    }
    return all;
}

// The process id keeps test processes running at the same time apart, and the tag separates copies
// within one process. A leftover folder of the same name is cleared first.
std::filesystem::path Breakages::CopyAssets(const std::string& tag) {
    auto to = std::filesystem::temp_directory_path() /
              ("dinosea-breakage-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(to);
    std::filesystem::copy(engine::testing::Harness::source_assets(), to,
                          std::filesystem::copy_options::recursive);
    return to;
}

std::optional<std::string> Breakages::ApplyEdit(json& data, const json& edit) {
    std::string path = edit.value("object", std::string());
    std::optional<Found> found = FindObject(data, path);
    if (!found) return "no object \"" + path + "\"";
    json& object = *found->object;
    bool remove = edit.value("remove", false);
    const json set = edit.value("set", json::object());
    const json unset = edit.value("unset", json::array());
    if (edit.contains("component")) {
        std::string type = edit["component"].get<std::string>();
        // Setting fields creates a missing component, but removing one that is not there is an
        // error.
        json* comp = FindComponent(object, type, !remove);
        if (!comp) return "\"" + path + "\" lists no " + type;
        if (remove) {
            json& comps = object["components"];
            // Array elements lie next to each other, so the distance from the first one is the
            // component's index.
            comps.erase(comps.begin() + (comp - &comps[0]));
            return std::nullopt;
        }
        json& fields = (*comp)["fields"];
        if (!fields.is_object()) fields = json::object();
        for (const auto& [key, value] : set.items()) fields[key] = value;
        // Runs after the set, so a key named in both ends up absent. Erasing a key that is not
        // there does nothing.
        for (const json& key : unset) fields.erase(key.get<std::string>());
        return std::nullopt;
    }
    if (remove) {
        if (!found->list) return "a template's root cannot be removed";
        found->list->erase(found->list->begin() + static_cast<std::ptrdiff_t>(found->index));
        return std::nullopt;
    }
    // Values are replaced whole, not merged: a new position needs all its coordinates.
    for (const auto& [key, value] : set.items()) object[key] = value;
    return std::nullopt;
}

std::optional<std::string> Breakages::Apply(const Breakage& b, const std::filesystem::path& copy) {
    if (!b.edits.is_array() || b.edits.empty()) return "no edits";
    for (const json& edit : b.edits) {
        std::filesystem::path file = copy / edit.value("file", std::string());
        std::ifstream in(file);
        json data = json::parse(in, nullptr, false);
        if (data.is_discarded()) return "cannot read " + edit.value("file", std::string());
        in.close();
        if (auto error = ApplyEdit(data, edit))
            return edit.value("file", std::string()) + ": " + *error;
        // The temporary stream closes at the end of this statement, so the next edit of the same
        // file reads the finished text.
        std::ofstream(file) << data.dump(1);
    }
    return std::nullopt;
}

}  // namespace level_test
