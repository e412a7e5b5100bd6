/*
 * Reads a skeleton from JSON and works out where its parts are at a given moment. parse() reads
 * the parts first, then the clips, whose motions refer to parts by index, and gathers every fault
 * it meets before refusing the file. A parent has a lower index than its children, which lets
 * pose() and reach() settle the whole hierarchy in one forward pass. pose() layers the motions of
 * several clips on the rest pose and then carries each parent's placement down to its children,
 * while reach() bounds the distance from the origin for a set of clips.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {
namespace {

using nlohmann::json;

// Skeleton files hold plain values only, so references never need resolving.
class PlainValues : public FieldContext {
  public:
    GameObject* resolve_object(const json&) override { return nullptr; }
    std::shared_ptr<const Template> resolve_template(const std::string&) override {
        return nullptr;
    }
    json write_object(const GameObject*) override { return nullptr; }
};

// Reads data[key] into `out` when present; a value of the wrong type becomes an error.
template <class V>
void read_optional(const json& data, const char* key, V& out, const std::string& where,
                   std::vector<std::string>& errors) {
    // An absent key leaves `out` as it was, so the caller's initial value serves as the default.
    if (!data.contains(key)) return;
    PlainValues ctx;
    try {
        FieldCodec<V>::read(data[key], out, ctx);
    } catch (const std::exception& e) {
        errors.push_back(where + "." + key + ": " + e.what());
    }
}

const std::map<std::string, PartMotion::Kind>& motion_kinds() {
    static const std::map<std::string, PartMotion::Kind> kinds{{"bob", PartMotion::Kind::Bob},
                                                               {"sway", PartMotion::Kind::Sway},
                                                               {"rotate", PartMotion::Kind::Rotate},
                                                               {"spin", PartMotion::Kind::Spin},
                                                               {"pulse", PartMotion::Kind::Pulse}};
    return kinds;
}

// Gives the index of the first part with this name, or -1. While parts are being parsed, only
// those already accepted can be found.
int find_part(const std::vector<SkeletonPart>& parts, const std::string& name) {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

void parse_part(const json& p, std::vector<SkeletonPart>& parts, std::vector<std::string>& errors) {
    std::string where = "parts[" + std::to_string(parts.size()) + "]";
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        errors.push_back(where + ": a part needs a name");
        return;
    }
    SkeletonPart part;
    part.name = p["name"].get<std::string>();
    where = "part \"" + part.name + "\"";
    // Faults from here on do not stop the part from being added. Later parts and motions can then
    // still find it by name, and parse() refuses the file at the end anyway.
    if (find_part(parts, part.name) >= 0) errors.push_back(where + ": named twice");
    std::string parent;
    read_optional(p, "parent", parent, where, errors);
    if (!parent.empty()) {
        // The part itself is not in the list yet, so it cannot be its own parent, and a parent's
        // index is lower than its child's. This rules out cycles and is what the single passes in
        // pose() and reach() rely on.
        part.parent = find_part(parts, parent);
        if (part.parent < 0)
            errors.push_back(where + ": parent \"" + parent + "\" is not an earlier part");
    }
    read_optional(p, "position", part.position, where, errors);
    read_optional(p, "rotation", part.rotation, where, errors);
    read_optional(p, "size", part.size, where, errors);
    read_optional(p, "color", part.color, where, errors);
    read_optional(p, "order", part.order, where, errors);
    std::string shape = "box";
    read_optional(p, "shape", shape, where, errors);
    read_optional(p, "sprite", part.sprite, where, errors);
    // With neither key the part becomes "shapes/box", and "shape": "ellipse" gives
    // "shapes/ellipse". A sprite alone is kept as it is. The test for both looks at the JSON,
    // because `shape` holds "box" even when the file leaves it out.
    if (shape != "box" && shape != "ellipse")
        errors.push_back(where + ": unknown shape \"" + shape + "\"");
    else if (part.sprite.empty())
        part.sprite = "shapes/" + shape;
    else if (p.contains("shape"))
        errors.push_back(where + ": give a sprite or a shape, not both");
    parts.push_back(std::move(part));
}

void parse_motion(const json& m, const std::vector<SkeletonPart>& parts, const std::string& where,
                  SkeletonClip& clip, std::vector<std::string>& errors) {
    PartMotion motion;
    std::string part, kind = "bob";
    read_optional(m, "part", part, where, errors);
    read_optional(m, "kind", kind, where, errors);
    read_optional(m, "amount", motion.amount, where, errors);
    read_optional(m, "cycles", motion.cycles, where, errors);
    read_optional(m, "phase", motion.phase, where, errors);
    int index = find_part(parts, part);
    auto k = motion_kinds().find(kind);
    // Both lookups are reported before returning, so a motion with a wrong part and a wrong kind
    // shows both faults at once.
    if (index < 0) errors.push_back(where + ": no part \"" + part + "\"");
    if (k == motion_kinds().end()) errors.push_back(where + ": unknown kind \"" + kind + "\"");
    if (index < 0 || k == motion_kinds().end()) return;
    motion.part = static_cast<std::size_t>(index);
    motion.kind = k->second;
    clip.motions.push_back(motion);
}

void parse_event(const json& e, const std::string& where, SkeletonClip& clip,
                 std::vector<std::string>& errors) {
    ClipKey key;
    read_optional(e, "time", key.time, where, errors);
    read_optional(e, "name", key.name, where, errors);
    if (key.name.empty())
        errors.push_back(where + ": an event needs a name");
    else if (key.time < 0 || key.time > clip.duration)
        errors.push_back(where + ": time " + std::to_string(key.time) + " lies outside the clip");
    else
        clip.events.push_back(std::move(key));
}

// Each entry must be an object; anything else is reported and skipped.
template <class F>
void for_each_entry(const json& data, const char* key, const std::string& where,
                    std::vector<std::string>& errors, F&& f) {
    if (!data.contains(key)) return;
    if (!data[key].is_array()) {
        errors.push_back(where + "." + key + ": expected a list");
        return;
    }
    for (std::size_t i = 0; i < data[key].size(); ++i) {
        const json& item = data[key][i];
        std::string item_where = where + "." + key + "[" + std::to_string(i) + "]";
        if (item.is_object())
            f(item, item_where);
        else
            errors.push_back(item_where + ": expected an object");
    }
}

// Returns a clip even when it is faulty; the added errors are what make parse() refuse the
// skeleton.
SkeletonClip parse_clip(const std::string& name, const json& c,
                        const std::vector<SkeletonPart>& parts, std::vector<std::string>& errors) {
    SkeletonClip clip;
    clip.name = name;
    std::string where = "animation \"" + name + "\"";
    if (!c.is_object()) {
        errors.push_back(where + ": expected an object");
        return clip;
    }
    read_optional(c, "duration", clip.duration, where, errors);
    read_optional(c, "loop", clip.loop, where, errors);
    // A clip without length would loop for ever within one frame.
    if (!(clip.duration > 0)) errors.push_back(where + ": duration must be above 0");
    // Events come after the duration because parse_event() checks their times against it.
    for_each_entry(c, "events", where, errors,
                   [&](const json& e, const std::string& w) { parse_event(e, w, clip, errors); });
    for_each_entry(c, "motion", where, errors, [&](const json& m, const std::string& w) {
        parse_motion(m, parts, w, clip, errors);
    });
    // ClipClock needs its keys in time order; the stable sort keeps events at the same time in
    // file order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    return clip;
}

// Turns from the x axis towards the y axis: (1, 0) by 90 degrees becomes (0, 1).
Vec2 rotated(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Adds one motion at `time` seconds into a clip of `duration` to a part's local pose.
void apply_motion(const PartMotion& m, float time, float duration, PartPose& local) {
    float progress = duration > 0 ? time / duration : 0;
    // Phase counts in cycles, so 0.25 starts the wave at its peak. With 1 cycle in a 2 s clip and
    // no phase, 0.5 s gives progress 0.25, an angle of half pi and a wave of 1, the full amount. A
    // whole number of cycles ends the wave where it began, so a loop shows no jump.
    float angle = 2 * kPi * (m.cycles * progress + m.phase);
    float wave = std::sin(angle);
    switch (m.kind) {
        case PartMotion::Kind::Bob:
            local.position.y += m.amount * wave;
            break;
        case PartMotion::Kind::Sway:
            local.position.x += m.amount * wave;
            break;
        case PartMotion::Kind::Rotate:
            local.rotation += m.amount * wave;
            break;
        case PartMotion::Kind::Spin:
            // Turns steadily instead of swinging, and uses neither amount nor phase: 2 cycles at
            // progress 0.25 give 180 degrees, and negative cycles turn the other way.
            local.rotation += 360.0f * m.cycles * progress;
            break;
        case PartMotion::Kind::Pulse: {
            // An amount of 0.1 swings the scale between 0.9 and 1.1. Pulses on the same part
            // multiply, which reach() mirrors in its growth factor.
            float s = 1 + m.amount * wave;
            local.scale = {local.scale.x * s, local.scale.y * s};
            break;
        }
    }
}

}  // namespace

std::optional<Skeleton> Skeleton::parse(const json& data, std::vector<std::string>& errors) {
    // The caller's list may already hold errors from elsewhere; only those added by this call
    // decide the result.
    std::size_t errors_before = errors.size();
    if (!data.is_object()) {
        errors.push_back("a skeleton file holds an object");
        return std::nullopt;
    }
    for (const auto& [key, value] : data.items())
        if (key != "parts" && key != "animations" && key != "default")
            errors.push_back("unknown key \"" + key + "\"");
    Skeleton s;
    // The parts must be complete before any clip is read, since parse_motion() turns part names
    // into indices into this list.
    for_each_entry(data, "parts", "skeleton", errors,
                   [&](const json& p, const std::string&) { parse_part(p, s.parts_, errors); });
    if (s.parts_.empty()) errors.push_back("a skeleton needs at least one part");
    if (data.contains("animations") && data["animations"].is_object()) {
        for (const auto& [name, clip] : data["animations"].items())
            s.clips_.emplace(name, parse_clip(name, clip, s.parts_, errors));
    } else {
        errors.push_back("animations: expected an object of named clips");
    }
    read_optional(data, "default", s.default_animation_, "skeleton", errors);
    // Checked after the clips are in place. An empty default is accepted and means that none is
    // named.
    if (!s.default_animation_.empty() && !s.find_clip(s.default_animation_))
        errors.push_back("default: no animation \"" + s.default_animation_ + "\"");
    if (errors.size() != errors_before) return std::nullopt;
    return s;
}

// Every motion is a bounded wave, so a part's offset and scale have a most they can be whatever
// the time; rotations turn parts about their parents, which a distance bound does not care about.
float Skeleton::reach(const std::vector<const SkeletonClip*>& clips) const {
    std::vector<float> offset(parts_.size()), growth(parts_.size(), 1.0f);
    for (std::size_t i = 0; i < parts_.size(); ++i) offset[i] = parts_[i].position.length();
    // Amounts add up over all the given clips, because pose() may layer them at the same time. A
    // part at (3, 4) starts 5 from its parent, and a bob of 2 makes that at most 7.
    for (const SkeletonClip* clip : clips)
        for (const PartMotion& m : clip->motions) {
            if (m.kind == PartMotion::Kind::Bob || m.kind == PartMotion::Kind::Sway)
                offset[m.part] += std::abs(m.amount);
            if (m.kind == PartMotion::Kind::Pulse) growth[m.part] *= 1 + std::abs(m.amount);
        }
    // Parents come before their children.
    std::vector<float> origin(parts_.size()), scale(parts_.size());
    float reach = 0;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        int p = parts_[i].parent;
        float parent_origin = p < 0 ? 0 : origin[static_cast<std::size_t>(p)];
        float parent_scale = p < 0 ? 1 : scale[static_cast<std::size_t>(p)];
        // A parent's scale stretches the child's offset but not the parent's own: with the parent
        // at most 7 out and scaled by up to 1.1, a child 10 away lies at most 7 + 11 = 18 out.
        origin[i] = parent_origin + offset[i] * parent_scale;
        scale[i] = parent_scale * growth[i];
        // Half the diagonal covers a box centred on the part however it is turned: a 6 by 8 part
        // adds 5 before scaling.
        reach = std::max(reach, origin[i] + scale[i] * 0.5f * parts_[i].size.length());
    }
    return reach;
}

const SkeletonClip* Skeleton::find_clip(const std::string& name) const {
    auto it = clips_.find(name);
    // The pointer leads into this skeleton's own map, so it must not be used after the skeleton is
    // gone.
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> Skeleton::clip_names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

// Each pair is a clip and the time within it; null clips are skipped. Offsets and rotations add up
// and scales multiply, so apart from rounding the order of the clips does not matter.
std::vector<PartPose> Skeleton::pose(
    const std::vector<std::pair<const SkeletonClip*, float>>& clips) const {
    std::vector<PartPose> local(parts_.size());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        local[i].part = i;
        local[i].position = parts_[i].position;
        local[i].rotation = parts_[i].rotation;
    }
    for (const auto& [clip, time] : clips)
        if (clip)
            for (const PartMotion& m : clip->motions)
                apply_motion(m, time, clip->duration, local[m.part]);
    // Parents come before their children, so one pass places every part.
    std::vector<PartPose> world(local);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        int p = parts_[i].parent;
        if (p < 0) continue;
        const PartPose& parent = world[static_cast<std::size_t>(p)];
        // The offset is scaled in the parent's own axes before it is turned. With a parent at
        // (100, 0), rotated by 90 degrees and scaled by 2, a child at (10, 0) becomes (20, 0),
        // then (0, 20), and ends at (100, 20).
        Vec2 scaled{local[i].position.x * parent.scale.x, local[i].position.y * parent.scale.y};
        world[i].position = parent.position + rotated(scaled, parent.rotation);
        world[i].rotation = parent.rotation + local[i].rotation;
        world[i].scale = {parent.scale.x * local[i].scale.x, parent.scale.y * local[i].scale.y};
    }
    // Sorting has to wait until all parts are placed, because the pass above finds parents by
    // index. Afterwards only the `part` member tells which part an entry belongs to. Lower orders
    // come first, and equal ones keep their file order.
    std::stable_sort(world.begin(), world.end(), [&](const PartPose& a, const PartPose& b) {
        return parts_[a.part].order < parts_[b.part].order;
    });
    return world;
}

}  // namespace engine
