#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dinosea {

// Shared helpers on the root: headings and mirroring for things that face where they move, and
// scratch values through which scene scripts signal each other. Lives across scene changes.
class MgrData : public engine::Component {
  public:
    bool isOne = false;
    bool isClick = false;
    int num = 0;
    // While true, every fade-up in progress ends at its next step.
    bool isStopAudio = false;

    // Heading in degrees, in (-180, 180], of the vector from `to` to `from`; z is ignored.
    // Two points at the same place give 0 (facing right) instead of an undefined angle.
    static float Anglez(engine::Vec3 from, engine::Vec3 to);
    // The y scale that keeps a sprite upright at z rotation `angleZ` (0..360).
    static float OverTurnDir(float angleZ, float scaleY);

    // Plays a clip after `dateTime` seconds at `volume` (cancelled by a scene change).
    void PlayAdudio(const std::string& name, bool isLoop, float dateTime, float volume);
    // Fades a looping clip from startV to toV over `time` seconds, one step per physics step.
    void AudioFadeInOrOut(const std::string& name, float startV, float toV, float time);
    // Fades startName out and targetName in over `time` seconds.
    void CrossAudioPlay(const std::string& startName, const std::string& targetName, float time);
    engine::Routine FadeInOrOut(std::string name, float startV, float toV, float time);
    engine::Routine CrossAudio(std::string startName, std::string targetName, float time);

    // No effect; kept as the hook the rate and cross-promotion screens call.
    void CheckInAppRate() {}
};

}  // namespace dinosea
