#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"

namespace engine {

class Bundle;

// Opening a bundle file; finished in a later frame with the bundle or an error text.
class BundleOpenOperation : public AsyncOperation {
  public:
    explicit BundleOpenOperation(std::string address) : address_(std::move(address)) {}
    const std::string& address() const { return address_; }
    // The opened bundle; null until done, and when it failed.
    const std::shared_ptr<Bundle>& bundle() const { return bundle_; }

    void complete(std::shared_ptr<Bundle> bundle, std::string error) {
        bundle_ = std::move(bundle);
        finish(std::move(error));
    }

  private:
    std::string address_;
    std::shared_ptr<Bundle> bundle_;
};

// Opens asset bundles from the packaged data folder (<generated>/Bundles, where the build's
// packer writes them) or elsewhere inside the packaged folders. Only local files are opened:
// a remote address is refused with an error, never fetched. Scenes and templates inside a loaded
// bundle are found by name through the scene manager and the template library.
class Bundles : public Service {
  public:
    explicit Bundles(Engine& engine);
    ~Bundles() override;
    static Bundles& instance() { return Engine::current().service<Bundles>(); }

    // Where the build puts its bundles; relative addresses are taken from here.
    std::filesystem::path data_folder() const;

    // Opens "file:///..." or a path; done in a later frame.
    std::shared_ptr<BundleOpenOperation> open_async(const std::string& address);
    // The same through the in-memory cache: a file already read with this version is not read
    // again. Clearing the cache never spoils an opening under way.
    std::shared_ptr<BundleOpenOperation> open_cached_async(const std::string& address,
                                                           std::uint32_t version);
    void clear_cache() { cache_.clear(); }
    std::size_t cached_count() const { return cache_.size(); }

    // Bundles opened and not yet unloaded or dropped, newest first.
    std::vector<std::shared_ptr<Bundle>> loaded_bundles() const;
    std::optional<ResourceData> find_resource(const std::string& path,
                                              const std::vector<std::string>& extensions);

    // Runs `job` at the start of the next frame (asynchronous loads).
    void next_frame(std::function<void()> job) { jobs_.push_back(std::move(job)); }
    // A bundle unloading itself.
    void forget(const Bundle& bundle);

  private:
    struct CachedFile {
        std::uint32_t version;
        std::shared_ptr<const std::string> bytes;
    };

    std::shared_ptr<BundleOpenOperation> start_open(const std::string& address,
                                                    std::optional<std::uint32_t> version);
    void finish_open(BundleOpenOperation& op, std::optional<std::uint32_t> version);
    std::shared_ptr<const std::string> read_bundle_file(const std::filesystem::path& file,
                                                        std::optional<std::uint32_t> version,
                                                        std::string& error);
    void run_jobs();

    Engine& engine_;
    std::vector<std::weak_ptr<Bundle>> loaded_;
    std::map<std::string, CachedFile> cache_;
    std::vector<std::function<void()>> jobs_;
    int scene_source_ = 0;
    int template_source_ = 0;
};

}  // namespace engine
