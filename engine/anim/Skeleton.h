#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/ClipClock.h"
#include "engine/core/Math.h"

namespace engine {

// How a part moves over a clip. Each motion is a wave of `cycles` periods per clip length, so a
// looping clip joins up with itself.
struct PartMotion {
    enum class Kind { Bob, Sway, Rotate, Spin, Pulse };
    std::size_t part = 0;
    Kind kind = Kind::Bob;
    float amount = 0;  // units for bob/sway, degrees for rotate, scale fraction for pulse
    float cycles = 1;
    float phase = 0;  // fraction of a period
};

// One picture of the skeleton, placed relative to its parent part.
struct SkeletonPart {
    std::string name;
    int parent = -1;  // index of an earlier part, -1 for the root
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 size{1, 1};     // world units the sprite is stretched to
    std::string sprite;  // a sprite name; "shape": "box" | "ellipse" names a plain white one
    Color color;         // tints the sprite
    int order = 0;       // drawing order among the skeleton's parts
};

struct SkeletonClip {
    std::string name;
    float duration = 1;
    bool loop = true;             // the flag the clip plays with when a caller does not say
    std::vector<ClipKey> events;  // sorted by time
    std::vector<PartMotion> motions;
};

// Where a part is for one moment of the animation, in the skeleton's own space.
struct PartPose {
    std::size_t part = 0;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

// A skeleton and its animations, read from Resources/Animations/NAME.json:
//
//   { "parts": [ {"name": "body", "shape": "ellipse", "size": [2, 1], "color": "#44aa66"},
//                {"name": "head", "parent": "body", "position": [1, 0.4],
//                 "sprite": "hero/head", "size": [0.8, 0.7]}, ...],
//     "default": "idle",
//     "animations": { "idle": { "duration": 1, "loop": true,
//                               "events": [ {"time": 0.5, "name": "step"} ],
//                               "motion": [ {"part": "head", "kind": "bob", "amount": 0.1} ] } } }
class Skeleton {
  public:
    // The skeleton described by `data`, or nothing with every fault in `errors`.
    static std::optional<Skeleton> parse(const nlohmann::json& data,
                                         std::vector<std::string>& errors);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::vector<SkeletonPart>& parts() const { return parts_; }
    const std::string& default_animation() const { return default_animation_; }
    const SkeletonClip* find_clip(const std::string& name) const;
    std::vector<std::string> clip_names() const;

    // Every part placed for `time` seconds into each clip (later clips add to earlier ones),
    // in drawing order.
    std::vector<PartPose> pose(
        const std::vector<std::pair<const SkeletonClip*, float>>& clips) const;
    // How far from the skeleton's origin any part reaches while these clips play, at any time.
    float reach(const std::vector<const SkeletonClip*>& clips) const;

  private:
    std::string name_;
    std::vector<SkeletonPart> parts_;
    std::map<std::string, SkeletonClip> clips_;
    std::string default_animation_;
};

}  // namespace engine
