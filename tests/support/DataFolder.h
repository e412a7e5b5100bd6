#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/testing/Harness.h"

namespace test_support {

// A scratch packaged-data folder (Scenes/, Resources/) for one test, removed afterwards.
class DataFolder {
  public:
    DataFolder() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("dinosea-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_ / "Scenes");
        std::filesystem::create_directories(dir_ / "Resources" / "Prefabs");
    }
    ~DataFolder() { std::filesystem::remove_all(dir_); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    void write(const std::string& rel, const nlohmann::json& j) const {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel) << j.dump(2);
    }
    void write_text(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    // A scene with one empty root object of each given name.
    void scene(const std::string& name, std::initializer_list<const char*> roots = {}) const {
        nlohmann::json objects = nlohmann::json::array();
        for (const char* r : roots) objects.push_back({{"name", r}});
        write("Scenes/" + name + ".json", {{"objects", objects}});
    }
    engine::testing::Harness::Options options() const {
        engine::testing::Harness::Options o;
        o.assets_dir = dir_;
        return o;
    }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace test_support
