/*
 * Looks up templates by path, parses their JSON and caches the result. find tries the cache and
 * then read, which asks the added sources from newest to oldest before the packaged files. A
 * change of sources empties the cache, because a path may then lead to other data.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/PackagedFiles.h"
#include "engine/core/SafePath.h"

namespace engine {

// Without a "name" string in the data, the last step of the path serves: "Prefabs/Fish" gives
// "Fish".
std::string Template::name() const {
    if (data_.is_object() && data_.contains("name") && data_["name"].is_string())
        return data_["name"].get<std::string>();
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

int TemplateLibrary::add_source(Source source) {
    sources_.emplace_back(next_source_, std::move(source));
    cache_.clear();
    return next_source_++;
}

void TemplateLibrary::remove_source(int id) {
    std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
    // Templates already handed out stay valid, as their holders share ownership.
    cache_.clear();
}

std::optional<DataText> TemplateLibrary::read(const std::string& path) {
    for (auto it = sources_.rbegin(); it != sources_.rend(); ++it)
        if (auto d = it->second(path)) return d;
    // Packaged templates only: a path never climbs out of the resource folder.
    if (!is_safe_resource_path(path)) return std::nullopt;
    for (const auto& file : packaged_files(engine_.config(), "Resources/" + path, {".json"}))
        if (auto text = read_text_file(file)) return DataText{*text, file.string()};
    return std::nullopt;
}

std::shared_ptr<const Template> TemplateLibrary::find(const std::string& path, bool quiet) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    auto data = read(path);
    // A failed lookup is not cached, so a template that appears later can still be found.
    if (!data) {
        if (!quiet) Log::warning("There is no template \"" + path + "\"");
        return nullptr;
    }
    auto parsed = parse_json(data->text, data->file);
    if (!parsed.value) {
        Log::error(parsed.error);
        return nullptr;
    }
    auto t = std::make_shared<const Template>(path, std::move(*parsed.value), data->file);
    cache_[path] = t;
    return t;
}

bool TemplateLibrary::exists(const std::string& path) {
    // This parses and caches the template, so a find that follows is only a map lookup. Being
    // quiet drops the warning for a missing template, while faulty data is still logged as an
    // error.
    return find(path, true) != nullptr;
}

}  // namespace engine
