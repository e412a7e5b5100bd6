#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace level_test {

// A deliberate fault of the shipped data, kept in tests/levels/data/breakages/<level>.json,
// that a level's tests must notice. Each entry is one or more edits of a copy of the assets:
//
//   {"name": "ParentsMovedAway", "edits": [
//      {"file": "Scenes/s_1exp.json", "object": "Dad", "set": {"position": [254.5, 7.4]}},
//      {"file": "Scenes/s_1exp.json", "object": "Predator", "component": "ChaseShake",
//       "set": {"speed": 0}},
//      {"file": "Scenes/s_1exp.json", "object": "Egg", "remove": true}]}
//
// "object" is a path of names from a scene's roots, or from a template's root (empty for the
// root itself). With "component" the edit sets or removes fields of that component (a copy of a
// template gains the entry when it has none), or removes the component with "remove"; without
// it, "set" changes the object's own keys and "remove" takes the object out. "check" says which
// test must fail: "play" (the level's play-through, named by the file's "play") or "data" (the
// data checker on the changed files).
struct Breakage {
    std::string level;
    std::string name;
    std::string check = "play";
    std::string play;  // gtest filter of the play-through
    nlohmann::json edits;
};

inline void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.level << "/" << b.name;
}

class Breakages {
  public:
    // Every entry of every level's file, in file order.
    static std::vector<Breakage> All();

    // A fresh copy of the packaged data in the temp folder.
    static std::filesystem::path CopyAssets(const std::string& tag);
    // Applies the breakage to the copy; an error text when an edit does not fit the data (the
    // object was renamed, the file moved: the entry must follow the data).
    static std::optional<std::string> Apply(const Breakage& b, const std::filesystem::path& copy);
    // The same on parsed data: the edit's object in `data`, or an error.
    static std::optional<std::string> ApplyEdit(nlohmann::json& data, const nlohmann::json& edit);
};

}  // namespace level_test
