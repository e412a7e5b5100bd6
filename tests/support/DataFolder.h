/*
 * Builds a small assets folder on disk for a test to fill with scenes and other files, then points
 * a harness at it through options().
 */
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"

namespace test_support {

// A scratch packaged-data folder (Scenes/, Resources/) for one test, removed afterwards.
class DataFolder {
  public:
    DataFolder() {
        std::filesystem::create_directories(dir() / "Scenes");
        std::filesystem::create_directories(dir() / "Resources" / "Prefabs");
    }

    void write(const std::string& rel, const nlohmann::json& j) const {
        write_text(rel, j.dump(2));
    }
    void write_text(const std::string& rel, const std::string& text) const {
        folder_.write(rel, text);
    }
    // A scene with one empty root object of each given name.
    void scene(const std::string& name, std::initializer_list<const char*> roots = {}) const {
        // Made an array up front, so a scene without roots is written with an empty list and not
        // null.
        nlohmann::json objects = nlohmann::json::array();
        for (const char* r : roots) objects.push_back({{"name", r}});
        write("Scenes/" + name + ".json", {{"objects", objects}});
    }
    // The options carry only the path, so this object must outlive the harness that reads from it.
    engine::testing::Harness::Options options() const {
        engine::testing::Harness::Options o;
        o.assets_dir = dir();
        return o;
    }
    const std::filesystem::path& dir() const { return folder_.path(); }

  private:
    engine::testing::TempFolder folder_;
};

}  // namespace test_support
