#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays every voice as a decoded chunk on a mixer channel of its own (never the single music
// stream), so music, ambiences and effects loop and fade together. Channels grow on demand.
class MixerAudioBackend : public AudioBackend {
  public:
    static constexpr int kInitialChannels = 64;

    // Null, with a warning, when no audio device can be opened.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    void start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;

    int channel_count() const { return static_cast<int>(owners_.size()); }
    // The mixer channel of a voice, or -1.
    int channel_of(VoiceId voice) const;

  private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunk_for(const AudioClip& clip);
    int free_channel();

    std::map<std::string, Mix_Chunk*> chunks_;  // by file path
    std::vector<VoiceId> owners_;               // voice per channel, 0 when free
    std::map<VoiceId, int> channels_;
};

}  // namespace engine
