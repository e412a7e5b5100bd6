#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// One playing sound; every voice has a channel of its own, so any number overlap.
using VoiceId = std::uint64_t;

// Where voices are heard. The audio system decides when a voice starts and ends (a one-shot ends
// after its clip's length of real time); a backend only makes it audible.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // `volume` is already clamped to 0..1.
    virtual void start(VoiceId voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
