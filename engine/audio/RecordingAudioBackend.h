#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioEventKind { Start, Stop, Pause, Volume };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Start;
    VoiceId voice = 0;
    std::string clip;
    bool loop = false;
    float volume = 0;
    double time = 0;  // real seconds since the run began
};

// The silent backend of headless runs: it keeps a log of what would have been heard, and the
// voices that would be sounding now with their volumes.
class RecordingAudioBackend : public AudioBackend {
  public:
    void start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> events_of(const std::string& clip) const;
    // Voices started and neither stopped nor paused.
    std::size_t sounding_count() const;
    // The voice's current volume, or -1 when it is not known.
    float volume_of(VoiceId voice) const;

  private:
    struct Live {
        std::string clip;
        float volume = 0;
        bool paused = false;
    };
    void record(AudioEventKind kind, VoiceId voice, bool loop = false);

    std::vector<AudioEvent> events_;
    std::map<VoiceId, Live> live_;
};

}  // namespace engine
