/*
 * Loads packaged resources by type and path and shares the results through one cache. A load
 * checks the type's entry and the path, looks in the cache, then either asks the type's own finder
 * or fetches bytes with find_data and hands them to the decoder. Values travel as pointers to
 * const void and regain their type in the load template, so the type in the cache key must match
 * the one the decoder made.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/Bundles.h"
#include "engine/assets/ResourcePath.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/PackagedFiles.h"
#include "engine/core/Template.h"

namespace engine {

namespace {

// Text that does not parse is logged, whereas valid JSON whose root is not an object gives null
// without a message.
std::shared_ptr<const Template> decode_template(const ResourceData& d) {
    auto parsed = parse_json(d.bytes, d.origin);
    if (!parsed.value) Log::error(parsed.error);
    if (!parsed.value || !parsed.value->is_object()) return nullptr;
    return std::make_shared<const Template>(d.path, std::move(*parsed.value), d.origin);
}

}  // namespace

Resources::Resources(Engine& engine) : engine_(engine) {
    register_type<TextAsset>({".txt", ".json"}, [](const ResourceData& d) {
        return std::make_shared<const TextAsset>(TextAsset{d.bytes});
    });
    register_type<Template>({".json"}, decode_template);
    // Packaged templates come through the template library, which also asks the open bundles.
    types_[typeid(Template)].find = [this](const std::string& path) -> std::shared_ptr<const void> {
        return engine_.templates().find(path, true);
    };
}

const Resources::TypeEntry* Resources::type_entry(std::type_index type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : &it->second;
}

std::optional<ResourceData> Resources::find_data(const std::string& path,
                                                 const std::vector<std::string>& extensions) {
    // Callers can come here directly, so the path is checked here as well as in load_erased, whose
    // finder branch never reaches this method.
    if (!is_safe_resource_path(path)) return std::nullopt;
    if (auto* bundles = engine_.find_service<Bundles>())
        if (auto d = bundles->find_resource(path, extensions)) return d;
    // A candidate that cannot be read is passed over for the next one.
    for (const auto& file : packaged_files(engine_.config(), "Resources/" + path, extensions))
        if (auto bytes = read_text_file(file))
            return ResourceData{path, file.extension().string(), std::move(*bytes), file.string()};
    return std::nullopt;
}

std::shared_ptr<const void> Resources::load_erased(std::type_index type, const std::string& path) {
    const TypeEntry* entry = type_entry(type);
    if (!entry || !is_safe_resource_path(path)) return nullptr;
    // The type is part of the key because one ".json" path can be loaded both as a TextAsset and
    // as a Template, giving two separate objects.
    auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::shared_ptr<const void> value;
    if (entry->find) {
        value = entry->find(path);
    } else if (auto data = find_data(path, entry->extensions)) {
        value = entry->decode(*data);
    }
    // Misses are not stored, so a resource that appears later, for instance in a newly opened
    // bundle, can still be found under the same path.
    if (value) cache_[key] = value;
    return value;
}

std::optional<std::string> Resources::load_text(const std::string& path) {
    auto text = load<TextAsset>(path);
    if (!text) return std::nullopt;
    return text->text;
}

void Resources::release_unreferenced() {
    // A count of 1 means the cache holds the last reference.
    std::erase_if(cache_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void Resources::collect_garbage() {
    release_unreferenced();
    engine_.templates().clear_cache();
}

}  // namespace engine
