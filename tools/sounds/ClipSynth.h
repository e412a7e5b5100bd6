#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sounds {

// Synthesizes a recognisable stand-in for one clip from its kind and length. The same name always
// gives the same samples; the name also shifts the pitch a little so sibling clips differ.
class ClipSynth {
  public:
    static constexpr int kSampleRate = 22050;

    static bool known_kind(const std::string& kind);
    // Mono samples in -1..1; empty for an unknown kind.
    static std::vector<float> make(const std::string& name, const std::string& kind, float seconds);
};

}  // namespace sounds
