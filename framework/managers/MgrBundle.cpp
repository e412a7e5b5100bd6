/*
 * Keeps the open bundles by name, opens them in coroutines and turns a bundle's sound asset into a
 * playable clip. on_create must set the base address before a bundle is opened, since Address
 * builds on it. Requests sharing a bundle are counted, and the last one to end decides whether it
 * is unloaded.
 */
#include "framework/managers/MgrBundle.h"

#include "engine/assets/BundleName.h"
#include "engine/assets/Bundles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/AtomicFile.h"

namespace dinosea {

template <>
std::shared_ptr<const engine::AudioClip> asset_from<engine::AudioClip>(engine::Bundle& bundle,
                                                                       const std::string& name) {
    auto data = bundle.find_asset(name, {".ogg", ".wav"});
    if (!data) return nullptr;
    auto file = engine::Engine::current().config().user_dir / "bundle_clips" /
                (engine::bundle_name(name) + data->extension);
    // The clip is built on a file path, so the bytes are first written to the user folder. A
    // failed write skips the read and leaves `info` empty, so both failures share one warning; a
    // missing asset returns null silently.
    std::string error = engine::write_file_atomically(file, data->bytes);
    std::optional<engine::SoundFileInfo> info;
    if (error.empty()) info = engine::SoundFileInfo::read(file, error);
    if (!info) {
        engine::Log::warning("The clip \"" + name + "\" of bundle \"" + bundle.name() +
                             "\" cannot be played: " + error);
        return nullptr;
    }
    return std::make_shared<const engine::AudioClip>(name, file, *info);
}

void MgrBundle::on_create() {
    // Known from the start on every platform, so a request in the very first frame already
    // uses the platform's form of the address.
    std::string folder = engine::Bundles::instance().data_folder().string() + "/";
    m_URL = engine::Time::platform() == engine::Platform::Android ? folder : "file://" + folder;
}

std::string MgrBundle::Address(const std::string& bundleName) const {
    return m_URL + bundleName + engine::bundle_suffix;
}

bool MgrBundle::Contains(const std::string& bundleName) const {
    return m_Bundlers.count(bundleName) > 0;
}

void MgrBundle::Unload(const std::string& bundleName, bool force) {
    auto it = m_Bundlers.find(bundleName);
    if (it == m_Bundlers.end()) return;
    // The entry is removed before unloading, so Contains is already false while the bundle
    // unloads.
    auto bundle = std::move(it->second);
    m_Bundlers.erase(it);
    if (bundle) bundle->unload(force);
}

void MgrBundle::Clear(bool force) {
    auto bundles = std::move(m_Bundlers);
    m_Bundlers.clear();
    for (auto& [name, bundle] : bundles)
        if (bundle) bundle->unload(force);
}

void MgrBundle::request_ends(const std::string& bundleName, bool autoUnload) {
    auto it = requests_.find(bundleName);
    if (it == requests_.end()) return;
    Requests& r = it->second;
    // One request asking for the unload is enough, but it waits for the others. With two waiting,
    // the first ending with true leaves one and only sets the flag; the second, ending with false,
    // reaches zero and unloads.
    r.unload_when_done = r.unload_when_done || autoUnload;
    if (--r.waiting > 0) return;
    bool unload = r.unload_when_done;
    requests_.erase(it);
    if (unload) Unload(bundleName, false);
}

engine::Routine MgrBundle::IE_LoadBundle(std::string bundleName) {
    return IE_Open(std::move(bundleName), false);
}

engine::Routine MgrBundle::IE_LoadCacheBundle(std::string bundleName) {
    return IE_Open(std::move(bundleName), true);
}

// The name is taken by value because the coroutine still needs it after suspending, when a
// caller's string could be gone.
engine::Routine MgrBundle::IE_Open(std::string bundleName, bool cached) {
    if (Contains(bundleName)) co_return;
    auto& bundles = engine::Bundles::instance();
    std::shared_ptr<engine::BundleOpenOperation> op =
        cached ? bundles.open_cached_async(Address(bundleName), 0)
               : bundles.open_async(Address(bundleName));
    co_await engine::wait_operation(op);
    if (!op->error().empty()) {
        // On failure nothing is registered, so a later request tries to open the bundle again.
        engine::Log::error(op->error());
    } else if (!Contains(bundleName)) {
        m_Bundlers[bundleName] = op->bundle();
    } else if (op->bundle() && op->bundle() != m_Bundlers[bundleName]) {
        // Another routine loaded it meanwhile; the first one stays.
        op->bundle()->unload(false);
    }
}

ENGINE_COMPONENT(MgrBundle) {}

}  // namespace dinosea
