#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// The bytes of one resource file, wherever it was found.
struct ResourceData {
    std::string path;       // resource path without extension, e.g. "Audios/bgm"
    std::string extension;  // ".wav"
    std::string bytes;
    std::string origin;  // file or bundle entry, for messages
};

// A text resource (".txt" or ".json").
struct TextAsset {
    std::string text;
};

// Packaged resources by path: "Prefabs/Fish", "Audios/bgm", "Jsons/AdConfig". A file is found
// in the open bundles first, then under <assets>/Resources/, then under <generated>/Resources/
// (placeholder data the build made). Each resource type is registered with its file extensions
// and a decoder, so other modules add their own types; a resource whose file has none of a
// type's extensions counts as missing for that type.
class Resources : public Service {
  public:
    template <class T>
    using Decoder = std::function<std::shared_ptr<const T>(const ResourceData&)>;

    // The type-erased form kept per type.
    struct TypeEntry {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<const void>(const ResourceData&)> decode;
        // Types with a library of their own (templates) are found through it instead.
        std::function<std::shared_ptr<const void>(const std::string& path)> find;
        // Told when an owner destroys what it loaded (a bundle unloaded with its assets).
        std::function<void(const std::shared_ptr<const void>&)> destroy;
    };

    explicit Resources(Engine& engine);
    static Resources& instance() { return Engine::current().service<Resources>(); }

    template <class T>
    void register_type(std::vector<std::string> extensions, Decoder<T> decode,
                       std::function<void(const T&)> destroy = {}) {
        TypeEntry entry;
        entry.extensions = std::move(extensions);
        entry.decode =
            [decode = std::move(decode)](const ResourceData& d) -> std::shared_ptr<const void> {
            return decode(d);
        };
        if (destroy)
            entry.destroy = [destroy = std::move(destroy)](const std::shared_ptr<const void>& p) {
                destroy(*static_cast<const T*>(p.get()));
            };
        types_[typeid(T)] = std::move(entry);
    }

    // The resource at `path` as a T, or null (missing, wrong type, not decodable, unsafe path).
    // Repeated loads hand out the same object while anything holds it.
    template <class T>
    std::shared_ptr<const T> load(const std::string& path) {
        return std::static_pointer_cast<const T>(load_erased(typeid(T), path));
    }
    // The text of a ".txt" or ".json" resource.
    std::optional<std::string> load_text(const std::string& path);

    // The first file of `path` with one of `extensions`, searched in the order above.
    std::optional<ResourceData> find_data(const std::string& path,
                                          const std::vector<std::string>& extensions);

    const TypeEntry* type_entry(std::type_index type) const;

    // Drops cached resources nobody else holds.
    void release_unreferenced();
    // release_unreferenced, and the template cache as well.
    void collect_garbage();
    std::size_t cached_count() const { return cache_.size(); }

  private:
    std::shared_ptr<const void> load_erased(std::type_index type, const std::string& path);

    Engine& engine_;
    std::map<std::type_index, TypeEntry> types_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

}  // namespace engine
