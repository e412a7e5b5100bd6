#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace dinosea {

// All sound by clip name. A clip is made into a sound object "Audio:<name>" and remembered, so
// the same name can later be asked whether it plays, be stopped or released. The scene and the
// bundle registries are emptied at every scene change; the persistent one keeps music going.
class MgrAudio : public engine::Component {
  public:
    using Source = engine::AudioSource;
    using Registry = std::map<std::string, engine::Ref<Source>>;

    Registry m_Audios;
    Registry m_BundleAudios;
    Registry m_DontDestroyAudios;

    // The parent of every scene sound; remade on demand in each scene.
    static engine::GameObject* AudioRoot();

    Source* Play(const std::string& clipName, bool loop, float volume, float pitch);
    Source* Play(const std::string& clipName, float volume) {
        return Play(clipName, false, volume, 1);
    }
    Source* Play(engine::GameObject* go, const std::string& clipName, bool loop, float volume,
                 float pitch);
    Source* Play(engine::GameObject* go, const std::string& clipName, float volume) {
        return Play(go, clipName, false, volume, 1);
    }
    Source* MultPlay(const std::string& clipName, float volume, float pitch);
    Source* RandomPlay(const std::vector<std::string>& clipNames, bool loop);
    Source* DontDestroyPlay(const std::string& clipName, bool loop, float volume, float pitch);

    bool IsPlaying(const std::string& clipName);
    void Stop(const std::string& clipName);
    void Pause(const std::string& clipName);
    Source* GetAudio(const std::string& clipName);
    void DestroyAudio(const std::string& clipName, float delay, bool dontDestroyAudio);
    void Clear();

    // The clip of that name, or null with the game's warning (once per name until Clear).
    std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& clipName);

  private:
    static Source* live(Registry& registry, const std::string& name);
    Source* make_sound(const std::string& clipName,
                       const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                       float volume, float pitch, engine::GameObject* parent);
    static void release(Source* source);
    void release_entry(Registry& registry, const std::string& name);

    std::set<std::string> warned_;
};

}  // namespace dinosea
