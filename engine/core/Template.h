#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataFile.h"

namespace engine {

class Engine;

// An object tree described in data, copied into a scene by GameObject::instantiate.
class Template {
  public:
    Template(std::string path, nlohmann::json data, std::string file)
        : path_(std::move(path)), data_(std::move(data)), file_(std::move(file)) {}

    const std::string& path() const { return path_; }  // e.g. "Prefabs/Fish"
    const nlohmann::json& data() const { return data_; }
    const std::string& file() const { return file_; }  // for error messages
    std::string name() const;

  private:
    std::string path_;
    nlohmann::json data_;
    std::string file_;
};

// Data text found by name: a scene file or a template file.
struct DataText {
    std::string text;
    std::string file;  // where it came from, for messages
};

// Packaged templates under <assets>/Resources/<path>.json (then the same path in the folder of
// data made at build time), cached after the first read. Other
// sources (asset bundles) can be added in front of the packaged folder.
class TemplateLibrary {
  public:
    using Source = std::function<std::optional<DataText>(const std::string& path)>;

    explicit TemplateLibrary(Engine& engine) : engine_(engine) {}

    // Null (with a warning unless quiet) when there is no such template or it is not valid data.
    std::shared_ptr<const Template> find(const std::string& path, bool quiet = false);
    bool exists(const std::string& path);
    // Sources added later are asked first; the returned id removes the source again.
    int add_source(Source source);
    void remove_source(int id);
    void clear_cache() { cache_.clear(); }

  private:
    std::optional<DataText> read(const std::string& path);

    Engine& engine_;
    std::map<std::string, std::shared_ptr<const Template>> cache_;
    std::vector<std::pair<int, Source>> sources_;
    int next_source_ = 1;
};

}  // namespace engine
