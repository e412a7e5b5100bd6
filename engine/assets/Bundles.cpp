/*
 * Opens bundle files in queued jobs and makes the contents of open bundles reachable by name. When
 * run_jobs reaches an open request, the address is resolved to a file, the bytes are read or taken
 * from the cache, and the finished operation hands over the bundle. The service's own list holds
 * only weak references, so whoever holds the bundle decides how long it lives. Scene, template and
 * resource lookups all walk the same list, newest bundle first.
 */
#include "engine/assets/Bundles.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/ResourcePath.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace engine {

Bundles::Bundles(Engine& engine) : engine_(engine) {
    engine.add_phase_hook(Phase::Input, -100, [this] { run_jobs(); });
    scene_source_ =
        engine.scenes().add_source([this](const std::string& name) -> std::optional<DataText> {
            for (const auto& bundle : loaded_bundles())
                if (auto text = bundle->scene_text(name))
                    return DataText{*text, bundle->name() + ":Scenes/" + name + ".json"};
            return std::nullopt;
        });
    template_source_ =
        engine.templates().add_source([this](const std::string& path) -> std::optional<DataText> {
            for (const auto& bundle : loaded_bundles())
                if (auto data = bundle->find_asset(path, {".json"}))
                    return DataText{data->bytes, data->origin};
            return std::nullopt;
        });
}

Bundles::~Bundles() {
    // Both sources capture this, so they must not outlive the service.
    engine_.scenes().remove_source(scene_source_);
    engine_.templates().remove_source(template_source_);
}

std::filesystem::path Bundles::data_folder() const {
    return engine_.config().generated_dir / "Bundles";
}

std::shared_ptr<BundleOpenOperation> Bundles::open_async(const std::string& address) {
    return start_open(address, std::nullopt);
}

std::shared_ptr<BundleOpenOperation> Bundles::open_cached_async(const std::string& address,
                                                                std::uint32_t version) {
    return start_open(address, version);
}

std::shared_ptr<BundleOpenOperation> Bundles::start_open(const std::string& address,
                                                         std::optional<std::uint32_t> version) {
    auto op = std::make_shared<BundleOpenOperation>(address);
    // The job shares ownership of the operation, so it is still there when the caller has let it
    // go.
    next_frame([this, op, version] { finish_open(*op, version); });
    return op;
}

void Bundles::finish_open(BundleOpenOperation& op, std::optional<std::uint32_t> version) {
    std::string error;
    auto file =
        resolve_local_bundle(op.address(), data_folder(),
                             {engine_.config().generated_dir, engine_.config().assets_dir}, error);
    std::shared_ptr<const std::string> bytes;
    if (file) bytes = read_bundle_file(*file, version, error);
    std::shared_ptr<Bundle> bundle;
    if (bytes) {
        bundle = Bundle::open(file->stem().string(), bytes, error);
        if (!bundle) error = file->string() + ": " + error;
    }
    if (bundle) {
        // Listed before the operation completes, so code that runs on completion can already find
        // the bundle's scenes.
        loaded_.push_back(bundle);
        // Templates looked up earlier may now be covered by this newer bundle.
        if (bundle->has_templates()) engine_.templates().clear_cache();
    }
    op.complete(bundle, error);
}

std::shared_ptr<const std::string> Bundles::read_bundle_file(const std::filesystem::path& file,
                                                             std::optional<std::uint32_t> version,
                                                             std::string& error) {
    std::string key = file.string();
    if (version) {
        auto it = cache_.find(key);
        // One version is kept per file. After a read with version 3, asking for 3 returns the held
        // bytes; asking for 4 reads the file and replaces them, and 3 then has to be read again.
        if (it != cache_.end() && it->second.version == *version) return it->second.bytes;
    }
    std::error_code ec;
    auto text = std::filesystem::is_regular_file(file, ec) ? read_text_file(file) : std::nullopt;
    if (!text) {
        error = "cannot read bundle " + key;
        return nullptr;
    }
    auto bytes = std::make_shared<const std::string>(std::move(*text));
    if (version) cache_[key] = CachedFile{*version, bytes};
    return bytes;
}

std::vector<std::shared_ptr<Bundle>> Bundles::loaded_bundles() const {
    std::vector<std::shared_ptr<Bundle>> out;
    // The strong references returned keep each bundle alive while a caller walks the list.
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
        if (auto b = it->lock(); b && b->loaded()) out.push_back(std::move(b));
    return out;
}

std::optional<ResourceData> Bundles::find_resource(const std::string& path,
                                                   const std::vector<std::string>& extensions) {
    // The bundle's age counts before the extension: a newer bundle's match for the last extension
    // beats an older one's match for the first.
    for (const auto& bundle : loaded_bundles())
        if (auto d = bundle->find_asset(path, extensions)) return d;
    return std::nullopt;
}

void Bundles::forget(const Bundle& bundle) {
    std::erase_if(loaded_, [&](const std::weak_ptr<Bundle>& w) {
        auto b = w.lock();
        // Also sweeps out bundles that were dropped without an unload.
        return !b || b.get() == &bundle;
    });
    engine_.templates().clear_cache();
}

void Bundles::run_jobs() {
    // Jobs queued by a running job land in the emptied list and wait for the next run, so the list
    // being walked does not change.
    auto jobs = std::move(jobs_);
    jobs_.clear();
    for (auto& job : jobs) job();
}

}  // namespace engine
