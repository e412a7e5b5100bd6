#pragma once

#include <map>
#include <string>
#include <vector>

namespace dinosea {

// Every clip a character controller plays by name, so the data check can tell a skeleton that
// lacks one before the game runs. Variant lists set in data are checked on top of these.
class CharacterClips {
  public:
    // Controller type name -> the clips its code names.
    static const std::map<std::string, std::vector<std::string>>& by_controller();
    // The fields of each controller that hold lists of clip names.
    static const std::map<std::string, std::vector<std::string>>& variant_fields();
    // The clips the companion plays for its kind (sceneIndex).
    static std::vector<std::string> follower_clips(int sceneIndex);
};

}  // namespace dinosea
