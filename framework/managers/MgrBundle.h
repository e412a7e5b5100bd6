#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Bundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace dinosea {

// Loads asset bundles from the packaged bundle folder, keeps each under its name while it is
// needed and hands single assets from them to callers. Callers run the routines on themselves
// and may wait for them.
class MgrBundle : public engine::Component {
  public:
    template <class T>
    using AssetHandler = std::function<void(std::shared_ptr<const T>)>;

    std::map<std::string, std::shared_ptr<engine::Bundle>> m_Bundlers;
    // The folder of the bundle files, ending in "/".
    std::string m_URL;

    // The address of bundle `bundleName` (already a bundle name, see engine::bundle_name).
    std::string Address(const std::string& bundleName) const;

    bool Contains(const std::string& bundleName) const;
    // `force` also destroys what was loaded from the bundle; false keeps it usable.
    void Unload(const std::string& bundleName, bool force);
    void Clear(bool force);

    engine::Routine IE_LoadBundle(std::string bundleName);
    engine::Routine IE_LoadCacheBundle(std::string bundleName);

    // Hands asset `objectName` of the bundle to `initHandler` (not called when it cannot be
    // had); `autoUnload` unloads the bundle afterwards, keeping the asset.
    template <class T>
    engine::Routine IE_LoadAsset(std::string bundleName, std::string objectName,
                                 AssetHandler<T> initHandler, bool autoUnload) {
        return IE_Asset<T>(std::move(bundleName), std::move(objectName), std::move(initHandler),
                           autoUnload, false, false);
    }
    template <class T>
    engine::Routine IE_LoadAssetAsync(std::string bundleName, std::string objectName,
                                      AssetHandler<T> initHandler, bool autoUnload) {
        return IE_Asset<T>(std::move(bundleName), std::move(objectName), std::move(initHandler),
                           autoUnload, true, false);
    }
    // As above, a bundle not loaded yet being fetched through the engine's bundle cache.
    template <class T>
    engine::Routine IE_LoadCacheAsset(std::string bundleName, std::string objectName,
                                      AssetHandler<T> initHandler, bool autoUnload) {
        return IE_Asset<T>(std::move(bundleName), std::move(objectName), std::move(initHandler),
                           autoUnload, false, true);
    }
    template <class T>
    engine::Routine IE_LoadCacheAssetAsync(std::string bundleName, std::string objectName,
                                           AssetHandler<T> initHandler, bool autoUnload) {
        return IE_Asset<T>(std::move(bundleName), std::move(objectName), std::move(initHandler),
                           autoUnload, true, true);
    }

    void on_create() override;

  private:
    // Asset requests under way for one bundle: an automatic unload waits for the last of them,
    // so two requests for one bundle at once each get their asset.
    struct Requests {
        int waiting = 0;
        bool unload_when_done = false;
    };

    engine::Routine IE_Open(std::string bundleName, bool cached);
    void request_begins(const std::string& bundleName) { ++requests_[bundleName].waiting; }
    void request_ends(const std::string& bundleName, bool autoUnload);

    std::map<std::string, Requests> requests_;

    template <class T>
    engine::Routine IE_Asset(std::string bundleName, std::string objectName,
                             AssetHandler<T> handler, bool autoUnload, bool async, bool cached);
};

// Asset `name` of type T from an opened bundle, or null.
template <class T>
std::shared_ptr<const T> asset_from(engine::Bundle& bundle, const std::string& name) {
    return bundle.template load<T>(name);
}
// Clips play from files: the clip's bytes are written to the user folder and read from there.
template <>
std::shared_ptr<const engine::AudioClip> asset_from<engine::AudioClip>(engine::Bundle& bundle,
                                                                       const std::string& name);

template <class T>
engine::Routine MgrBundle::IE_Asset(std::string bundleName, std::string objectName,
                                    AssetHandler<T> handler, bool autoUnload, bool async,
                                    bool cached) {
    request_begins(bundleName);
    if (!Contains(bundleName)) {
        co_await engine::wait_routine(start_routine(IE_Open(bundleName, cached)));
        if (!Contains(bundleName)) {
            request_ends(bundleName, false);
            co_return;
        }
    }
    // Taken at once, so another caller's unloading of the same bundle meanwhile cannot spoil
    // it; the asynchronous form hands it over in a later frame.
    std::shared_ptr<const T> asset = asset_from<T>(*m_Bundlers[bundleName], objectName);
    if (async) co_await engine::next_frame();
    if (asset && handler) handler(asset);
    request_ends(bundleName, autoUnload);
}

}  // namespace dinosea
