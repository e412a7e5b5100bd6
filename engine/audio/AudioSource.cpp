/*
 * Plays one clip for a game object by holding the id of a voice in the audio system. play drops
 * the old voice and starts a new one; stop, disabling and destruction all end in release_voice.
 * The id may outlive its voice when a one-shot finishes, which does no harm because the audio
 * system ignores ids it no longer knows and does not hand them out again.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT_NAMED(engine::AudioSource, "AudioSource", AudioSource) {
    AudioSource::describe(t);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_name_);
    t.field("loop", &AudioSource::loop_);
    t.field("volume", &AudioSource::volume_);
    t.field("pitch", &AudioSource::pitch_);
    t.field("play_on_start", &AudioSource::play_on_start_);
}

std::shared_ptr<const AudioClip> AudioSource::clip() {
    // Only a found clip is kept here. After a miss each call asks again, and the audio system
    // answers from its record of misses.
    if (!clip_ && !clip_name_.empty()) clip_ = AudioClip::load(clip_name_);
    return clip_;
}

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
    // The name is read before the pointer is moved away. A null clip clears both, so clip() has
    // nothing to load.
    clip_name_ = clip ? clip->name() : std::string();
    clip_ = std::move(clip);
}

void AudioSource::set_clip_name(const std::string& name) {
    // The same name keeps the clip already loaded; a new one drops it, and clip() loads the
    // replacement on next use. A sounding voice goes on with its old clip until the next play.
    if (name == clip_name_) return;
    clip_name_ = name;
    clip_.reset();
}

// Data may hold any number; what is read back is what is heard.
float AudioSource::volume() const {
    return AudioSystem::clamp_volume(volume_);
}

void AudioSource::set_volume(float volume) {
    volume_ = AudioSystem::clamp_volume(volume);
    if (voice_) Engine::current().service<AudioSystem>().set_volume(voice_, volume_);
}

void AudioSource::play() {
    if (!is_active_and_enabled()) {
        Log::warning("The audio source on " + game_object().path() +
                     " is inactive and cannot play");
        return;
    }
    // The old voice ends before the clip is looked up, so a play that finds no clip still silences
    // the previous sound.
    release_voice();
    auto played = clip();
    if (!played) {
        Log::warning("The audio source on " + game_object().path() + " has no clip to play");
        return;
    }
    // volume() is passed rather than volume_, since the field may have been filled from data with
    // a value outside 0..1.
    voice_ = Engine::current().service<AudioSystem>().start(std::move(played), loop_, volume());
}

void AudioSource::stop() {
    release_voice();
}

void AudioSource::pause() {
    // The voice is kept but there is no resume: a later play releases it and starts from the
    // beginning.
    if (voice_) Engine::current().service<AudioSystem>().pause(voice_);
}

bool AudioSource::is_playing() const {
    Engine* engine = Engine::current_or_null();
    auto* audio = engine ? engine->find_service<AudioSystem>() : nullptr;
    return voice_ && audio && audio->playing(voice_);
}

void AudioSource::on_start() {
    if (play_on_start_) play();
}

void AudioSource::on_disable() {
    release_voice();
}

void AudioSource::on_destroy() {
    release_voice();
}

void AudioSource::release_voice() {
    // Disabling and destroying can both lead here; the cleared id makes the second call do
    // nothing.
    if (!voice_) return;
    // Also reached while the run is torn down, when the audio system may be gone already.
    Engine* engine = Engine::current_or_null();
    if (auto* audio = engine ? engine->find_service<AudioSystem>() : nullptr) audio->stop(voice_);
    voice_ = 0;
}

}  // namespace engine
