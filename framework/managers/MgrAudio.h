#pragma once

#include <functional>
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

    // Clips kept in asset bundles: the bundle named after the clip holds the clip of that name.
    using SourceAction = std::function<void(Source*)>;
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;
    void BundlePlay(const std::string& clipName, SourceAction action, bool loop, float volume);
    void BundlePlay(const std::string& clipName, bool loop, float volume) {
        BundlePlay(clipName, {}, loop, volume);
    }
    void BundlePlay(const std::string& clipName, float volume) {
        BundlePlay(clipName, {}, false, volume);
    }
    void BundlePlay(const std::string& clipName) { BundlePlay(clipName, {}, false, 1); }
    Source* BundlePlay(ClipPtr ob, SourceAction action, const std::string& clipName, bool loop,
                       float volume) {
        return BPlay(std::move(ob), std::move(action), clipName, loop, volume);
    }
    void BundleMultPlay(const std::string& clipName, SourceAction action, float volume);
    void BundleMultPlay(const std::string& clipName, float volume) {
        BundleMultPlay(clipName, {}, volume);
    }
    void BundleMultPlay(const std::string& clipName) { BundleMultPlay(clipName, {}, 1); }
    Source* BundleMultPlay(ClipPtr ob, SourceAction action, const std::string& clipName,
                           float volume) {
        return BMultPlay(std::move(ob), std::move(action), clipName, volume);
    }
    void RandomBundlePlay(const std::vector<std::string>& clipNames, SourceAction action);
    // A registered bundle sound playing the loaded clip `ob`; `action` receives the source.
    Source* BPlay(ClipPtr ob, SourceAction action, const std::string& clipName, bool loop,
                  float volume);
    // An unregistered one-shot of the loaded clip `ob`.
    Source* BMultPlay(ClipPtr ob, SourceAction action, const std::string& clipName, float volume);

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
    static Source* resume(Registry& registry, const std::string& name);
    Source* make_sound(const std::string& clipName,
                       const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                       float volume, float pitch, engine::GameObject* parent);
    // Clip, loop, volume and pitch, started only by the caller.
    static void set_up(Source& s, const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                       float volume, float pitch);
    static void release(Source* source);
    void load_bundle_clip(const std::string& clipName, std::function<void(MgrAudio&, ClipPtr)> use);
    // After the clip's length: the bundle sound's object goes, then its registry entry.
    void release_bundle_sound_later(Source& source, const std::string& clipName);
    void release_entry(Registry& registry, const std::string& name);

    std::set<std::string> warned_;
};

}  // namespace dinosea
