/*
 * Keeps the clip cache and the table of live voices, and passes each change on to a backend that
 * makes it audible or logs it. Timing is decided here from unscaled engine time, not by asking the
 * backend, so voices end the same way with or without a sound device. A hook in the input phase
 * removes one-shots that have run out. Ids start at 1 and only grow, which leaves 0 free to mean
 * no voice.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/PackagedFiles.h"
#include "engine/core/SafePath.h"

namespace engine {
AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    // open returns null when there is no device, so a windowed run then falls through to the
    // recording backend too.
    if (!engine.config().headless) backend_ = MixerAudioBackend::open();
    if (!backend_) {
        auto recording = std::make_unique<RecordingAudioBackend>();
        // The plain pointer is taken before ownership moves to backend_; it stays valid as long as
        // that backend lives.
        recording_ = recording.get();
        backend_ = std::move(recording);
    }
    // Early in the frame, so a one-shot that ended reads as stopped to every hook after it.
    engine.add_phase_hook(Phase::Input, -100, [this] { end_finished_voices(); });
}

AudioSystem::~AudioSystem() {
    for (auto& [id, voice] : voices_) backend_->stop(id);
}

std::shared_ptr<const AudioClip> AudioSystem::find_clip(const std::string& name) const {
    // A file that cannot be read (a pipe or a device, which would block) or is damaged is
    // passed over for the next one, so the placeholder still plays.
    for (const auto& path :
         packaged_files(engine_.config(), "Resources/Audios/" + name, {".ogg", ".wav"})) {
        auto file = read_data_file(path);
        if (file.status == FileText::Status::Unreadable)
            Log::error("The audio clip \"" + name + "\" cannot be read: " + file.error);
        if (file.status != FileText::Status::Read) continue;
        std::string error;
        if (auto info = SoundFileInfo::parse(file.text, error))
            return std::make_shared<AudioClip>(name, path, *info);
        Log::warning("The audio clip " + path.string() + " is damaged: " + error);
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& name) {
    // Misses are remembered too: a clip asked for every physics step is searched for, and
    // reported, once.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // An unsafe name is never searched for, yet it is warned about and remembered as a miss like
    // any other.
    std::shared_ptr<const AudioClip> found =
        is_safe_resource_path(name) ? find_clip(name) : nullptr;
    if (!found) Log::warning("No audio clip named \"" + name + "\"");
    clips_.emplace(name, found);
    return found;
}

float AudioSystem::clamp_volume(float volume) {
    // NaN is caught first because it compares false with both bounds, so ordinary range tests
    // cannot be relied on to clamp it.
    return std::isnan(volume) ? 0.0f : clamp01(volume);
}

VoiceId AudioSystem::start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (!clip) return 0;
    VoiceId id = next_voice_++;
    // The backend call uses *clip and so must precede the move into the table. The voice is
    // recorded even if the backend could not make it audible, so playing() still follows the
    // clip's length.
    backend_->start(id, *clip, loop, clamp_volume(volume));
    voices_[id] = Voice{std::move(clip), loop, false, engine_.time().unscaled_time};
    return id;
}

void AudioSystem::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    backend_->stop(voice);
    voices_.erase(it);
}

void AudioSystem::pause(VoiceId voice) {
    auto it = voices_.find(voice);
    // Pausing twice reaches the backend once.
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    backend_->pause(voice);
}

void AudioSystem::set_volume(VoiceId voice, float volume) {
    if (voices_.count(voice)) backend_->set_volume(voice, clamp_volume(volume));
}

// A one-shot started at 10.0 with a 2.5 second clip has ended from 12.5 on. Looping and paused
// voices do not end by themselves and stay in the table until stopped.
bool AudioSystem::ended(const Voice& v) const {
    if (v.loop || v.paused) return false;
    return engine_.time().unscaled_time - v.started >= static_cast<double>(v.clip->length());
}

bool AudioSystem::playing(VoiceId voice) const {
    auto it = voices_.find(voice);
    // The end is tested here as well because the cleanup hook may not have run since the clip ran
    // out.
    return it != voices_.end() && !it->second.paused && !ended(it->second);
}

void AudioSystem::end_finished_voices() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (ended(it->second)) {
            backend_->stop(it->first);
            // erase returns the next voice, so the iterator stays usable while entries are
            // removed.
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
