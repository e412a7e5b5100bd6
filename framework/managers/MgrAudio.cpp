/*
 * Plays clips by name and keeps the sources that must be reachable later in three registries:
 * scene, bundle and persistent. Except when a game object is given, a registered play first tries
 * to resume a live source; failing that, it builds a sound object around the loaded clip, stores a
 * Ref to its source and starts it. The MultPlay variants skip the registries, so their copies can
 * overlap but cannot be found by name. One-shots are released by a timer set to the clip's length.
 * Delayed callbacks hold Refs, because the manager or the sound may be gone when they run.
 */
#include "framework/managers/MgrAudio.h"

#include "engine/assets/BundleName.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrBundle.h"
#include "framework/managers/MgrPrefab.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {
namespace {

engine::Ref<engine::GameObject>& audio_root() {
    static engine::Ref<engine::GameObject> root;
    return root;
}

// The prefix must stand at position 0. "Audio:step" matches, while "Audio Root" does not, having a
// space where the colon should be, so release can never take the root for a single sound.
bool is_sound_object(const engine::GameObject& g) {
    return g.name().rfind("Audio:", 0) == 0;
}

}  // namespace

engine::GameObject* MgrAudio::AudioRoot() {
    if (!audio_root())
        audio_root() = engine::Ref<engine::GameObject>(engine::GameObject::create("Audio Root"));
    return audio_root().get();
}

std::shared_ptr<const engine::AudioClip> MgrAudio::LoadClip(const std::string& clipName) {
    // The load is requested on every call, even for a name already warned about; the set holds
    // back only the message. Names that load never enter it.
    auto clip = engine::AudioClip::load(clipName);
    // Some callers play their clip every physics step; one warning per name is enough.
    if (!clip && warned_.insert(clipName).second)
        engine::Log::warning("There is no this audio clip : " + clipName);
    return clip;
}

MgrAudio::Source* MgrAudio::resume(Registry& registry, const std::string& name) {
    // A registered sound keeps its first settings; it is only started again if it stopped.
    Source* s = live(registry, name);
    if (s && !s->is_playing()) s->play();
    return s;
}

// Looking up a name also cleans up: an entry whose source has been destroyed is erased and
// reported as absent, so callers can treat null as "build a new one".
MgrAudio::Source* MgrAudio::live(Registry& registry, const std::string& name) {
    auto it = registry.find(name);
    if (it == registry.end()) return nullptr;
    if (Source* s = it->second.get()) return s;
    registry.erase(it);
    return nullptr;
}

MgrAudio::Source* MgrAudio::make_sound(const std::string& clipName,
                                       const std::shared_ptr<const engine::AudioClip>& clip,
                                       bool loop, float volume, float pitch,
                                       engine::GameObject* parent) {
    engine::GameObject* g = engine::GameObject::create("Audio:" + clipName, parent);
    Source* s = g->add_component<Source>();
    set_up(*s, clip, loop, volume, pitch);
    return s;
}

void MgrAudio::set_up(Source& s, const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                      float volume, float pitch) {
    s.set_clip(clip);
    s.set_loop(loop);
    s.set_volume(volume);
    s.set_pitch(pitch);
    s.set_play_on_start(false);
}

// While a live source holds the name, the new loop, volume and pitch are ignored: a second call at
// volume 1 returns the first source still at 0.5 if it was made so.
MgrAudio::Source* MgrAudio::Play(const std::string& clipName, bool loop, float volume,
                                 float pitch) {
    if (Source* existing = resume(m_Audios, clipName)) return existing;
    auto clip = LoadClip(clipName);
    if (!clip) return nullptr;
    Source* s = make_sound(clipName, clip, loop, volume, pitch, AudioRoot());
    m_Audios[clipName] = engine::Ref<Source>(s);
    s->play();
    if (!loop) {
        engine::Ref<engine::GameObject> object(&s->game_object());
        engine::Ref<MgrAudio> self(this);
        App::MgrTool().YieldMethod(clip->length(), [self, object, clipName] {
            // The object test ties the timer to this very sound. If a 2 s clip is destroyed after
            // 1 s and played again at 1.5 s, the first timer finds its object gone and leaves the
            // new entry alone.
            if (object && self) self->DestroyAudio(clipName, 0, false);
        });
    }
    return s;
}

MgrAudio::Source* MgrAudio::Play(engine::GameObject* go, const std::string& clipName, bool loop,
                                 float volume, float pitch) {
    if (!go) return Play(clipName, loop, volume, pitch);
    auto clip = LoadClip(clipName);
    if (!clip) return nullptr;
    // The object has one source for this purpose, so playing another clip on it replaces the
    // previous clip and settings. Unlike the overload without an object, this one restarts the
    // source on every call.
    Source* s = go->get_or_add_component<Source>();
    Source* registered = live(m_Audios, clipName);
    if (!registered) m_Audios[clipName] = engine::Ref<Source>(s);
    set_up(*s, clip, loop, volume, pitch);
    s->play();
    if (!loop) {
        if (!registered || registered == s) {
            DestroyAudio(clipName, clip->length(), false);
        } else {
            // The name belongs to another sound: release only this object's own source, never
            // the other one.
            engine::GameObject::destroy(s, clip->length());
        }
    }
    return s;
}

// Each call makes its own object, which is destroyed directly after the clip's length since there
// is no registry entry to remove.
MgrAudio::Source* MgrAudio::MultPlay(const std::string& clipName, float volume, float pitch) {
    auto clip = LoadClip(clipName);
    if (!clip) return nullptr;
    Source* s = make_sound(clipName, clip, false, volume, pitch, AudioRoot());
    s->play();
    engine::GameObject::destroy(&s->game_object(), clip->length());
    return s;
}

MgrAudio::Source* MgrAudio::RandomPlay(const std::vector<std::string>& clipNames, bool loop) {
    if (clipNames.empty()) {
        engine::Log::warning("RandomPlay was given no clip names");
        return nullptr;
    }
    const std::string& name = engine::Random::global().pick(clipNames);
    // Loops go through the registry so they can be stopped by name; one-shots go through MultPlay
    // so that repeated picks of one clip overlap.
    return loop ? Play(name, true, 1, 1) : MultPlay(name, 1, 1);
}

MgrAudio::Source* MgrAudio::DontDestroyPlay(const std::string& clipName, bool loop, float volume,
                                            float pitch) {
    if (Source* existing = resume(m_DontDestroyAudios, clipName)) return existing;
    auto clip = LoadClip(clipName);
    if (!clip) return nullptr;
    // No parent is given because the audio root belongs to the scene, and this object has to
    // outlive it.
    Source* s = make_sound(clipName, clip, loop, volume, pitch, nullptr);
    s->game_object().keep_across_scenes();
    m_DontDestroyAudios[clipName] = engine::Ref<Source>(s);
    s->play();
    if (!loop) DestroyAudio(clipName, clip->length(), true);
    return s;
}

void MgrAudio::load_bundle_clip(const std::string& clipName,
                                std::function<void(MgrAudio&, ClipPtr)> use) {
    engine::Ref<MgrAudio> self(this);
    start_routine(App::MgrBundle().IE_LoadAssetAsync<engine::AudioClip>(
        engine::bundle_name(clipName), clipName,
        [self, use](ClipPtr clip) {
            // The clip arrives after the caller has returned, so `use` gets the manager from the
            // Ref and is skipped if that is gone.
            if (MgrAudio* audio = self.get()) use(*audio, std::move(clip));
        },
        true));
}

void MgrAudio::release_bundle_sound_later(Source& source, const std::string& clipName) {
    engine::Ref<engine::GameObject> object(&source.game_object());
    engine::Ref<MgrAudio> self(this);
    float length = source.clip() ? source.clip()->length() : 0.0f;
    App::MgrTool().YieldMethod(length, [object, self, clipName] {
        if (!object || !self) return;
        App::MgrPrefab().Unload(object.get(), 0);
        self->DestroyAudio(clipName, 0, false);
    });
}

void MgrAudio::BundlePlay(const std::string& clipName, SourceAction action, bool loop,
                          float volume) {
    // Only a loop that is already playing ends here, and then `action` is not called. A stopped
    // loop or a one-shot goes on to BPlay, which resumes or builds it.
    if (Source* s = live(m_BundleAudios, clipName); loop && s && s->is_playing()) return;
    load_bundle_clip(clipName, [action, clipName, loop, volume](MgrAudio& audio, ClipPtr clip) {
        audio.BPlay(std::move(clip), action, clipName, loop, volume);
    });
}

void MgrAudio::BundleMultPlay(const std::string& clipName, SourceAction action, float volume) {
    load_bundle_clip(clipName, [action, clipName, volume](MgrAudio& audio, ClipPtr clip) {
        audio.BMultPlay(std::move(clip), action, clipName, volume);
    });
}

void MgrAudio::RandomBundlePlay(const std::vector<std::string>& clipNames, SourceAction action) {
    if (clipNames.empty()) {
        engine::Log::warning("RandomBundlePlay was given no clip names");
        return;
    }
    BundlePlay(engine::Random::global().pick(clipNames), std::move(action), true, 1);
}

MgrAudio::Source* MgrAudio::BPlay(ClipPtr ob, SourceAction action, const std::string& clipName,
                                  bool loop, float volume) {
    // The name is checked again because another request may have registered it during loading. A
    // live source then wins, and `ob` is not used and may even be null. `action` runs in both
    // cases, after the source was started.
    Source* s = resume(m_BundleAudios, clipName);
    if (!s) {
        if (!ob) {
            engine::Log::warning("There is no this audio clip : " + clipName);
            return nullptr;
        }
        s = make_sound(clipName, ob, loop, volume, 1, AudioRoot());
        m_BundleAudios[clipName] = engine::Ref<Source>(s);
        s->play();
        if (!loop) release_bundle_sound_later(*s, clipName);
    }
    if (action) action(s);
    return s;
}

MgrAudio::Source* MgrAudio::BMultPlay(ClipPtr ob, SourceAction action, const std::string& clipName,
                                      float volume) {
    if (!ob) return nullptr;
    Source* s = make_sound(clipName, ob, false, volume, 1, AudioRoot());
    s->play();
    release_bundle_sound_later(*s, clipName);
    if (action) action(s);
    return s;
}

bool MgrAudio::IsPlaying(const std::string& clipName) {
    // The first registry with a live source decides, so a stopped scene sound answers false even
    // if a later registry has one playing.
    for (Registry* r : {&m_Audios, &m_DontDestroyAudios, &m_BundleAudios})
        if (Source* s = live(*r, clipName)) return s->is_playing();
    return false;
}

// Entries stay registered, so a later play by name resumes the same source with its first
// settings.
void MgrAudio::Stop(const std::string& clipName) {
    for (Registry* r : {&m_Audios, &m_BundleAudios, &m_DontDestroyAudios})
        if (Source* s = live(*r, clipName)) s->stop();
}

void MgrAudio::Pause(const std::string& clipName) {
    for (Registry* r : {&m_Audios, &m_BundleAudios, &m_DontDestroyAudios})
        if (Source* s = live(*r, clipName)) s->pause();
}

// Looks only among the scene sounds and hands the source back paused.
MgrAudio::Source* MgrAudio::GetAudio(const std::string& clipName) {
    Source* s = live(m_Audios, clipName);
    if (s) s->pause();
    return s;
}

// A sound object made here goes as a whole; a source placed on a caller's object loses just the
// component, so that object survives.
void MgrAudio::release(Source* source) {
    if (!source) return;
    engine::GameObject& g = source->game_object();
    if (is_sound_object(g))
        engine::GameObject::destroy(&g);
    else
        engine::GameObject::destroy(source);
}

void MgrAudio::release_entry(Registry& registry, const std::string& name) {
    auto it = registry.find(name);
    if (it == registry.end()) return;
    release(it->second.get());
    registry.erase(it);
}

// The name is looked up when the delay ends, so whichever source holds it then is released. The
// flag selects either the persistent registry or both others.
void MgrAudio::DestroyAudio(const std::string& clipName, float delay, bool dontDestroyAudio) {
    engine::Ref<MgrAudio> self(this);
    App::MgrTool().YieldMethod(delay, [self, clipName, dontDestroyAudio] {
        MgrAudio* audio = self.get();
        if (!audio) return;
        if (dontDestroyAudio) {
            audio->release_entry(audio->m_DontDestroyAudios, clipName);
            return;
        }
        audio->release_entry(audio->m_Audios, clipName);
        audio->release_entry(audio->m_BundleAudios, clipName);
    });
}

// Forgets the entries without destroying their sources, and leaves the persistent registry alone
// so its sounds can still be found in the next scene.
void MgrAudio::Clear() {
    m_Audios.clear();
    m_BundleAudios.clear();
    warned_.clear();
}

ENGINE_COMPONENT(MgrAudio) {}

}  // namespace dinosea
