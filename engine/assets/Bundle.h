#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetLoadOperation.h"
#include "engine/assets/Resources.h"

struct zip;

namespace engine {

// An opened asset bundle: a zip archive holding scenes as "Scenes/<name>.json" and resources as
// "Resources/<path><ext>". An asset is named by its resource path without extension
// ("Prefabs/Fish") or by that path without its top folder ("Fish"). A bundle stays loaded (its
// scenes, templates and resources can be found) until it is unloaded or dropped.
class Bundle : public std::enable_shared_from_this<Bundle> {
  public:
    // Opens an archive held in memory; null with the reason in `error` when it is not one.
    static std::shared_ptr<Bundle> open(std::string name, std::shared_ptr<const std::string> bytes,
                                        std::string& error);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& name() const { return name_; }
    bool loaded() const { return archive_ != nullptr; }

    std::optional<std::string> read_entry(const std::string& entry) const;
    // The data of asset `name` with one of `extensions`.
    std::optional<ResourceData> find_asset(const std::string& name,
                                           const std::vector<std::string>& extensions) const;
    std::optional<std::string> scene_text(const std::string& scene) const;
    bool has_templates() const;

    // Loads asset `name` as a T (null when the bundle has no such asset of that type).
    template <class T>
    std::shared_ptr<const T> load(const std::string& name) {
        return std::static_pointer_cast<const T>(load_erased(typeid(T), name));
    }
    // The same, finished in a later frame.
    template <class T>
    std::shared_ptr<AssetLoadOperation<T>> load_async(const std::string& name);

    // Closes the archive and lets go of what was loaded from it. Holders keep their assets
    // usable unless `destroy_loaded`, which tells each asset type's destroy hook (textures and
    // clips free their data).
    void unload(bool destroy_loaded);

  private:
    Bundle(std::string name, std::shared_ptr<const std::string> bytes, zip* archive);
    std::shared_ptr<const void> load_erased(std::type_index type, const std::string& name);
    std::optional<std::string> asset_entry(const std::string& name,
                                           const std::string& extension) const;
    std::optional<ResourceData> read_asset(const std::string& entry,
                                           const std::string& extension) const;
    void index_entries();

    std::string name_;
    std::shared_ptr<const std::string> bytes_;
    zip* archive_ = nullptr;
    std::map<std::string, std::uint64_t> entries_;  // entry name -> index
    std::map<std::string, std::string> assets_;     // asset name + extension -> entry name
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> loaded_;
};

}  // namespace engine

#include "engine/assets/Bundles.h"

namespace engine {

template <class T>
std::shared_ptr<AssetLoadOperation<T>> Bundle::load_async(const std::string& name) {
    auto op = std::make_shared<AssetLoadOperation<T>>(name);
    Bundles::instance().next_frame([self = weak_from_this(), op] {
        auto bundle = self.lock();
        if (!bundle)
            return op->complete(nullptr, "bundle dropped before \"" + op->name() + "\" loaded");
        if (!bundle->loaded())
            return op->complete(nullptr, "bundle \"" + bundle->name() + "\" was unloaded");
        auto asset = bundle->template load<T>(op->name());
        op->complete(
            asset, asset ? std::string()
                         : "bundle \"" + bundle->name() + "\" has no asset \"" + op->name() + "\"");
    });
    return op;
}

}  // namespace engine
