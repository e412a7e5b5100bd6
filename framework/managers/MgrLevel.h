#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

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

// A list of handlers of one text argument, called in the order they were added.
class StringEvent {
  public:
    using Token = std::uint64_t;
    Token Add(std::function<void(const std::string&)> handler);
    void Remove(Token token);
    bool Empty() const { return handlers_.empty(); }
    void Raise(const std::string& value) const;

  private:
    std::vector<std::pair<Token, std::function<void(const std::string&)>>> handlers_;
    Token next_ = 1;
};

// The only way the game changes scene: a request names the target, a delay and a LoadType; one
// change runs at a time, behind the white fade and the "Loading" scene where the type asks.
class MgrLevel : public engine::Component {
  public:
    StringEvent Event_PreLoad;
    StringEvent Event_BeforeLoad;
    std::string m_URL;
    bool m_Loading = false;
    std::shared_ptr<engine::SceneLoadOperation> m_Asy;
    std::string m_LevelName;

    // False (and nothing happens) while another change is under way.
    bool Load(const std::string& levelName, float delay, LoadType levelType);
    // Releases what the outgoing scene holds: sounds, bundles, timers, UI widgets, assets.
    void Deallocate();
    void OnLevelLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    engine::Routine IE_Default(std::string levelName, float delay);
    engine::Routine IE_FadeAsync(std::string levelName, float delay);
    engine::Routine IE_LoadingFadeAsync(std::string levelName, float delay, bool autoFadeIn);

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

  private:
    void give_up(const std::string& why);

    engine::SceneManager::Token loaded_token_ = 0;
};

}  // namespace dinosea
