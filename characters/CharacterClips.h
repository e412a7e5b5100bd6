#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace dinosea {

// Every clip a character controller plays by name, so the data check can tell a skeleton that
// lacks one before the game runs. Each controller registers its clips next to its own clip table
// (the one place its clip names are written); the variant lists of its fields, as data sets them
// or as they start, are checked on top.
class CharacterClips {
  public:
    using Source = std::function<std::vector<std::string>()>;
    static bool Register(const std::string& controller, Source clips);

    // Controller type name -> the clips its code names.
    static const std::map<std::string, std::vector<std::string>>& by_controller();
    // The fields of each controller that hold lists of clip names.
    static const std::map<std::string, std::vector<std::string>>& variant_fields();
    // The fields of each controller that hold one clip name (set on its template).
    static const std::map<std::string, std::vector<std::string>>& clip_fields();
    // The variant clips the companion plays by default for its kind (sceneIndex).
    static std::vector<std::string> follower_clips(int sceneIndex);

    // The clip `clip_for` names for each value of the animation enumeration `Anim` (every value
    // its ENGINE_ENUM registers); empty names are left out.
    template <class Anim, class F>
    static std::vector<std::string> OfStates(F clip_for) {
        std::vector<std::string> out;
        for (const auto& [name, value] : engine::EnumNames<Anim>::table()) {
            std::string clip = clip_for(static_cast<Anim>(value));
            if (!clip.empty()) out.push_back(clip);
        }
        return out;
    }
};

}  // namespace dinosea
