#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

class RecordingAudioBackend;

// The sound of a run: the clip cache and every voice now playing. Voices run on real time, so
// sound plays on while the game is paused (time scale 0); a one-shot ends after its clip's
// length. Headless runs use the recording backend, windowed runs the mixer (or the recording
// backend when there is no audio device).
class AudioSystem : public Service {
  public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Cached; null with a warning when the clip is missing or unreadable.
    std::shared_ptr<const AudioClip> clip(const std::string& name);

    VoiceId start(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
    void stop(VoiceId voice);
    void pause(VoiceId voice);
    void set_volume(VoiceId voice, float volume);
    // Started, not paused, not stopped and (for a one-shot) not past its clip's end.
    bool playing(VoiceId voice) const;
    std::size_t voice_count() const { return voices_.size(); }

    // Volumes live in 0..1; anything that is not a number is silence.
    static float clamp_volume(float volume);

    AudioBackend& backend() { return *backend_; }
    // The recording backend when it is the one in use, else null.
    RecordingAudioBackend* recording() { return recording_; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool paused = false;
        double started = 0;  // real time
    };
    bool ended(const Voice& v) const;
    void end_finished_voices();
    std::shared_ptr<const AudioClip> find_clip(const std::string& name) const;

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_voice_ = 1;
};

}  // namespace engine
