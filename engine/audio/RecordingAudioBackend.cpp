/*
 * Stands in for a sound device by keeping a table of live voices and a log of what happened to
 * them. Every event goes through record, which copies the clip name and volume from the live
 * table, so the order of table change and record call matters in each method. One-shots do not
 * expire here; they stay live until stop is called.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

// A voice that is not live leaves no event, so stopping an unknown id is not logged.
void RecordingAudioBackend::record(AudioEventKind kind, VoiceId voice, bool loop) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    events_.push_back(
        {kind, voice, it->second.clip, loop, it->second.volume, Time::unscaled_now()});
}

void RecordingAudioBackend::start(VoiceId voice, const AudioClip& clip, bool loop, float volume) {
    // The entry must exist before record looks it up.
    live_[voice] = Live{clip.name(), volume, false};
    record(AudioEventKind::Start, voice, loop);
}

void RecordingAudioBackend::stop(VoiceId voice) {
    // Recorded before the entry is erased, while its clip name and volume can still be read.
    record(AudioEventKind::Stop, voice);
    live_.erase(voice);
}

void RecordingAudioBackend::pause(VoiceId voice) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    it->second.paused = true;
    record(AudioEventKind::Pause, voice);
}

void RecordingAudioBackend::set_volume(VoiceId voice, float volume) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    // Stored first, so the event carries the new volume.
    it->second.volume = volume;
    record(AudioEventKind::Volume, voice);
}

std::vector<AudioEvent> RecordingAudioBackend::events_of(const std::string& clip) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.clip == clip) out.push_back(e);
    return out;
}

std::size_t RecordingAudioBackend::sounding_count() const {
    std::size_t n = 0;
    // Each voice that is not paused adds 1, as true converts to 1.
    for (const auto& [voice, live] : live_) n += !live.paused;
    return n;
}

float RecordingAudioBackend::volume_of(VoiceId voice) const {
    auto it = live_.find(voice);
    return it == live_.end() ? -1.0f : it->second.volume;
}

}  // namespace engine
