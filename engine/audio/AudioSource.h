#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

// A sound on an object: one clip, looped or once, at its own volume. It does not play by itself
// unless play-on-start is set; it stops when disabled or destroyed.
class AudioSource : public Component {
  public:
    // The clip, loaded by name on first use.
    std::shared_ptr<const AudioClip> clip();
    void set_clip(std::shared_ptr<const AudioClip> clip);
    const std::string& clip_name() const { return clip_name_; }
    void set_clip_name(const std::string& name);

    bool loop() const { return loop_; }
    // Takes effect at the next play.
    void set_loop(bool loop) { loop_ = loop; }
    float volume() const;
    // Clamped to 0..1; a playing sound changes at once.
    void set_volume(float volume);
    // Kept for callers that read it back; playback speed does not change.
    float pitch() const { return pitch_; }
    void set_pitch(float pitch) { pitch_ = pitch; }
    bool play_on_start() const { return play_on_start_; }
    void set_play_on_start(bool play) { play_on_start_ = play; }

    // From the start, also when already playing. Nothing (with a warning) without a clip.
    void play();
    // Silences and forgets the position.
    void stop();
    void pause();
    bool is_playing() const;

    void on_start() override;
    void on_disable() override;
    void on_destroy() override;

    // Registers the data fields (clip, loop, volume, pitch, play_on_start).
    static void describe(TypeBuilder<AudioSource>& t);

  private:
    void release_voice();

    std::string clip_name_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool play_on_start_ = false;
    std::shared_ptr<const AudioClip> clip_;
    VoiceId voice_ = 0;
};

}  // namespace engine
