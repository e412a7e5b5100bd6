/*
 * Builds tweens as closures, one that reads the start value where needed and one that writes the
 * value for a position, and keeps them in one list that is moved on in the Animate phase. The
 * transform and colour factories check the object first; each factory hands its tween to add(),
 * which keeps it and returns a weak handle. Killing only marks a tween; advance_all() drops marked
 * and finished ones at the end of its pass.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Reads and writes one property of an object's transform.
template <class V>
struct Property {
    std::function<V(GameObject&)> get;
    std::function<void(GameObject&, V)> set;
};

Property<Vec3> world_position() {
    return {[](GameObject& g) { return g.transform().position(); },
            [](GameObject& g, Vec3 v) { g.transform().set_position(v); }};
}

Property<Vec3> local_position() {
    return {[](GameObject& g) { return g.transform().local_position(); },
            [](GameObject& g, Vec3 v) { g.transform().set_local_position(v); }};
}

Property<float> local_rotation() {
    return {[](GameObject& g) { return g.transform().local_rotation(); },
            [](GameObject& g, float v) { g.transform().set_local_rotation(v); }};
}

Property<Vec3> local_scale() {
    return {[](GameObject& g) { return g.transform().local_scale(); },
            [](GameObject& g, Vec3 v) { g.transform().set_local_scale(v); }};
}

// Callers return an empty handle on false, so a chain of settings after a null object still runs
// and does nothing.
bool usable(const Object* object, const char* what) {
    if (object) return true;
    Log::warning(std::string("A ") + what +
                 " tween was asked for without an object; nothing changes");
    return false;
}

// From the value at the start to `end_for(start)`; incremental rounds go on by the same span.
template <class V>
std::shared_ptr<Tween> span_tween(GameObject* object, float duration, Property<V> property,
                                  std::function<V(V)> end_for) {
    struct Span {
        V from{}, to{};
    };
    // Held by shared pointer because begin and write are separate closures, and write has to see
    // what begin stored.
    auto span = std::make_shared<Span>();
    Ref<GameObject> ref(object);
    return std::make_shared<Tween>(
        object, duration,
        [ref, span, property, end_for] {
            span->from = property.get(*ref);
            span->to = end_for(span->from);
        },
        [ref, span, property](float eased, float rounds) {
            // From 2 to 5 with rounds = 1 and eased = 0.5 this gives 2 + 3 * 1.5 = 6.5, half way
            // through the second span.
            property.set(*ref, span->from + (span->to - span->from) * (rounds + eased));
        });
}

// Adds its share of `delta` each time, so other tweens and scripts may move the object as well.
template <class V>
std::shared_ptr<Tween> relative_tween(GameObject* object, float duration, Property<V> property,
                                      V delta) {
    auto done = std::make_shared<float>(0.0f);
    Ref<GameObject> ref(object);
    return std::make_shared<Tween>(
        object, duration, [done] { *done = 0.0f; },
        [ref, done, property, delta](float eased, float rounds) {
            // Only the change since the last write is added: with delta 10, going from 0.3 to 0.5
            // adds 2. When the position falls back, as on the way back of a yoyo, the change is
            // negative and takes the movement off again.
            float now = rounds + eased;
            property.set(*ref, property.get(*ref) + delta * (now - *done));
            *done = now;
        });
}

Color read_color(const Renderer& r, ColorSlot slot) {
    return slot == ColorSlot::tint ? r.color() : r.material_color();
}

void write_color(Renderer& r, ColorSlot slot, Color c) {
    if (slot == ColorSlot::tint)
        r.set_color(c);
    else
        r.set_material_color(c);
}

float channel_at(float from, float to, float position) {
    // Clamped after blending, so overshoot and added rounds stay in range: 0.2 to 0.8 at 1.5 gives
    // 1.1, kept at 1.
    return clamp01(lerp_unclamped(from, to, position));
}

// All four channels, or the alpha alone.
std::shared_ptr<Tween> color_tween(Renderer* renderer, float duration, ColorSlot slot, Color to,
                                   bool alpha_only) {
    auto from = std::make_shared<Color>();
    Ref<Renderer> ref(renderer);
    return std::make_shared<Tween>(
        renderer, duration, [ref, from, slot] { *from = read_color(*ref, slot); },
        [ref, from, slot, to, alpha_only](float eased, float rounds) {
            float at = rounds + eased;
            // A fade starts from the colour of the moment and replaces the alpha alone, so changes
            // made elsewhere to the other channels are kept.
            Color c = alpha_only ? read_color(*ref, slot) : Color{};
            if (!alpha_only) {
                c.r = channel_at(from->r, to.r, at);
                c.g = channel_at(from->g, to.g, at);
                c.b = channel_at(from->b, to.b, at);
            }
            c.a = channel_at(from->a, to.a, at);
            write_color(*ref, slot, c);
        });
}

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
    engine.add_phase_hook(Phase::Animate, 0, [this] { advance_all(); });
}

Tweens& Tweens::get() {
    return Engine::current().service<Tweens>();
}

TweenHandle Tweens::add(std::shared_ptr<Tween> tween) {
    // The handle is made first, as moving the pointer into the list leaves `tween` empty.
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    tweens_.push_back(std::move(tween));
    return handle;
}

void Tweens::advance_all() {
    const float scaled = engine_.time().delta;
    const float unscaled = engine_.time().unscaled_delta;
    // Tweens made or killed by a completion handler are seen at once; new ones start next pass.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a handler may add tweens and make the vector reallocate, and
        // the copy keeps this one alive for its call.
        std::shared_ptr<Tween> tween = tweens_[i];
        tween->advance(scaled, unscaled);
    }
    // Removal waits until the loop is over so that the indices stay valid.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->alive(); });
}

TweenHandle Tweens::value(std::function<float()> get, std::function<void(float)> set, float to,
                          float duration, Object* target) {
    auto from = std::make_shared<float>(0.0f);
    // Spelled Tweens::get() because the parameter `get` hides the member function.
    return Tweens::get().add(std::make_shared<Tween>(
        target, duration, [from, get] { *from = get(); },
        [from, set, to](float eased, float rounds) {
            set(*from + (to - *from) * (rounds + eased));
        }));
}

TweenHandle Tweens::value(float from, float to, float duration, std::function<void(float)> set,
                          Object* target) {
    return Tweens::get().add(std::make_shared<Tween>(target, duration, nullptr,
                                                     [from, set, to](float eased, float rounds) {
                                                         set(from + (to - from) * (rounds + eased));
                                                     }));
}

TweenHandle Tweens::move(GameObject* object, Vec3 to, float duration) {
    if (!usable(object, "move")) return {};
    return get().add(
        span_tween<Vec3>(object, duration, world_position(), [to](Vec3) { return to; }));
}

TweenHandle Tweens::move_local(GameObject* object, Vec3 to, float duration) {
    if (!usable(object, "move")) return {};
    return get().add(
        span_tween<Vec3>(object, duration, local_position(), [to](Vec3) { return to; }));
}

TweenHandle Tweens::move_by(GameObject* object, Vec3 delta, float duration) {
    if (!usable(object, "move")) return {};
    return get().add(relative_tween(object, duration, local_position(), delta));
}

TweenHandle Tweens::rotate_to(GameObject* object, float degrees, float duration) {
    if (!usable(object, "rotation")) return {};
    return get().add(span_tween<float>(object, duration, local_rotation(), [degrees](float from) {
        // Measured from the start angle, not set to `degrees` outright: from 350 to 10 the end
        // becomes 370, a turn of 20 instead of 340 back.
        return from + delta_degrees(from, degrees);
    }));
}

TweenHandle Tweens::rotate_by(GameObject* object, float degrees, float duration) {
    if (!usable(object, "rotation")) return {};
    // Adds shares of the angle rather than aiming at an end angle, so 720 stays two full turns.
    return get().add(relative_tween(object, duration, local_rotation(), degrees));
}

TweenHandle Tweens::scale_to(GameObject* object, Vec3 to, float duration) {
    if (!usable(object, "scale")) return {};
    return get().add(span_tween<Vec3>(object, duration, local_scale(), [to](Vec3) { return to; }));
}

TweenHandle Tweens::color_to(Renderer* renderer, Color to, float duration, ColorSlot slot) {
    if (!usable(renderer, "colour")) return {};
    return get().add(color_tween(renderer, duration, slot, to, false));
}

TweenHandle Tweens::fade_to(Renderer* renderer, float alpha, float duration, ColorSlot slot) {
    if (!usable(renderer, "fade")) return {};
    // The white has no effect; with alpha_only set, just the alpha of this colour is read.
    return get().add(color_tween(renderer, duration, slot, {1, 1, 1, alpha}, true));
}

TweenHandle Tweens::path(GameObject* object, std::vector<Vec3> points, float duration,
                         PathOptions options) {
    if (!usable(object, "path")) return {};
    // Empty until the delay is over, when begin builds the path from the position at that moment;
    // write relies on begin having run.
    auto walked = std::make_shared<std::optional<TweenPath>>();
    Ref<GameObject> ref(object);
    auto begin = [ref, walked, points = std::move(points), options] {
        walked->emplace(ref->transform().local_position(), points, options.type,
                        options.resolution);
    };
    auto write = [ref, walked, options](float eased, float rounds) {
        const TweenPath& p = **walked;
        Transform& t = ref->transform();
        // Each added round shifts the path by its span from first to last point: if it ends 4 to
        // the right, the third incremental round is walked 8 to the right.
        t.set_local_position(p.at(eased) + (p.end() - p.at(0.0f)) * rounds);
        if (options.orient != PathOrient::ToPath2D) return;
        Vec2 d = p.direction(eased, options.look_ahead);
        // A zero direction keeps the present rotation, as atan2(0, 0) would snap it to 0.
        if (d.length_squared() > 0.0f) t.set_local_rotation(std::atan2(d.y, d.x) * kRadToDeg);
    };
    return get().add(std::make_shared<Tween>(object, duration, std::move(begin), std::move(write)));
}

int Tweens::kill_where(const std::function<bool(const Tween&)>& matches) {
    int n = 0;
    // Dead tweens stay listed until a pass ends, so alive() keeps them out of the count. Only a
    // mark is set and the list keeps its size, which lets completion handlers kill tweens during a
    // pass.
    for (auto& t : get().tweens_)
        if (t->alive() && matches(*t)) {
            t->kill();
            ++n;
        }
    return n;
}

int Tweens::kill(const Object* target) {
    // A null target matches nothing, since a tween whose target is gone no longer counts as alive.
    return kill_where([target](const Tween& t) { return t.targets(target); });
}

int Tweens::kill(const std::string& id) {
    return kill_where([&id](const Tween& t) { return t.id == id; });
}

bool Tweens::is_tweening(const Object* target) {
    return std::any_of(get().tweens_.begin(), get().tweens_.end(),
                       [target](const auto& t) { return t->alive() && t->targets(target); });
}

std::size_t Tweens::active_count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->alive(); }));
}

}  // namespace engine
