#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Bundles.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "framework/behaviours/MulticastEvent.h"

namespace dinosea {

// How a scene change looks.
enum class LoadType {
    Default = 0,
    FadeAsync = 1,
    StreamAsync = 2,
    StreamFadeAsync = 3,
    LoadingFadeAsync = 4,
    LoadingStreamFadeAsync = 5,
    LoadingCacheStreamFadeAsync = 6,
    LoadingCacheStreamFadeInAsync = 7,
};

// The only way the game changes scene: a request names the target, a delay and a LoadType; one
// change runs at a time, behind the white fade and the "Loading" scene where the type asks. In a
// Bundle build the streaming types take the target from its bundle.
class MgrLevel : public engine::Component {
  public:
    MulticastEvent<const std::string&> Event_PreLoad;
    MulticastEvent<const std::string&> Event_BeforeLoad;
    // The folder of the scene bundles, ending in "/".
    std::string m_URL;
    bool m_Loading = false;
    std::shared_ptr<engine::BundleOpenOperation> m_Stream;
    std::shared_ptr<engine::SceneLoadOperation> m_Asy;
    std::string m_LevelName;

    // False (and nothing happens) while another change is under way, and for a scene that
    // does not exist (with an error in the log).
    bool Load(const std::string& levelName, float delay, LoadType levelType);
    // Releases what the outgoing scene holds: sounds, bundles, timers, UI widgets, assets.
    void Deallocate();
    void OnLevelLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    engine::Routine IE_Default(std::string levelName, float delay);
    engine::Routine IE_FadeAsync(std::string levelName, float delay);
    engine::Routine IE_StreamAsync(std::string levelName, float waitTime);
    engine::Routine IE_StreamFadeAsync(std::string levelName, float waitTime);
    engine::Routine IE_LoadingFadeAsync(std::string levelName, float delay, bool autoFadeIn);
    engine::Routine IE_LoadingStreamFadeAsync(std::string levelName, float waitTime);
    engine::Routine IE_LoadingCacheStreamFadeAsync(std::string levelName, float waitTime,
                                                   bool autoFadeIn);

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

  private:
    // What a bundle sequence does besides downloading and loading its target.
    struct StreamSteps {
        bool fade;     // fade out before the release
        bool loading;  // show "Loading" while the download finishes
        bool cached;   // through the bundle cache, activation held until the scene is ready
        bool fade_in;  // fade in at the end
    };
    engine::Routine IE_Stream(std::string levelName, float waitTime, StreamSteps steps);
    bool scene_available(const std::string& levelName, bool from_bundle) const;
    std::shared_ptr<engine::BundleOpenOperation> start_download(const std::string& levelName,
                                                                bool cached);
    // Starts loading a scene in place of everything; awaited, it waits until the scene loaded.
    static engine::WaitAwaitable load_scene(const std::string& levelName);
    // After a failed download: back to a usable screen instead of a locked one.
    std::string scene_to_recover_on() const;
    engine::Routine IE_Recover(std::shared_ptr<engine::BundleOpenOperation> stream);
    // The download is done with; its bundle stays usable for what was loaded from it.
    void finish_download(const std::shared_ptr<engine::BundleOpenOperation>& stream);
    static void free_unreferenced_assets();

    std::string origin_;
    engine::SceneManager::Token loaded_token_ = 0;
};

}  // namespace dinosea
