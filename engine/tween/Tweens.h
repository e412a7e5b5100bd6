#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class GameObject;
class Renderer;

// Which colour of a renderer a colour tween drives.
enum class ColorSlot { tint, material };

enum class PathOrient {
    None,
    ToPath2D,  // the z rotation turns the object's right (+x) along the direction of travel
};

struct PathOptions {
    PathType type = PathType::Linear;
    int resolution = 10;  // pieces per curved segment
    PathOrient orient = PathOrient::None;
    float look_ahead = 0.01f;  // fraction of the path looked ahead for the orientation
};

// The tweens of a run. They move on in the Animate phase, after the frame hooks, so their
// absolute writes win over moves made earlier in the frame; they run on game time unless marked
// unscaled. Start values are read when a tween's delay is over. Transform tweens work on the
// local position, rotation and scale unless named world.
class Tweens : public Service {
  public:
    explicit Tweens(Engine& engine);

    // A float from its current value (read at the start) or from `from`, to `to`. `target`, when
    // given, is what kill(target) finds and whose death ends the tween.
    static TweenHandle value(std::function<float()> get, std::function<void(float)> set, float to,
                             float duration, Object* target = nullptr);
    static TweenHandle value(float from, float to, float duration, std::function<void(float)> set,
                             Object* target = nullptr);

    static TweenHandle move(GameObject* object, Vec3 to, float duration);  // world position
    static TweenHandle move_local(GameObject* object, Vec3 to, float duration);
    // By `delta` from wherever the object is meanwhile; several run together on one object.
    static TweenHandle move_by(GameObject* object, Vec3 delta, float duration);
    // The shortest way to a z angle in degrees.
    static TweenHandle rotate_to(GameObject* object, float degrees, float duration);
    // Exactly `degrees` further (720 is two turns).
    static TweenHandle rotate_by(GameObject* object, float degrees, float duration);
    static TweenHandle scale_to(GameObject* object, Vec3 to, float duration);
    // A renderer's colour (or material colour), channels kept within 0..1; the tween ends with
    // the renderer, and kill(renderer) finds it.
    static TweenHandle color_to(Renderer* renderer, Color to, float duration,
                                ColorSlot slot = ColorSlot::tint);
    // The alpha alone, the other channels left as they are meanwhile.
    static TweenHandle fade_to(Renderer* renderer, float alpha, float duration,
                               ColorSlot slot = ColorSlot::tint);
    // The local position from where the object is through `points`, at constant speed.
    static TweenHandle path(GameObject* object, std::vector<Vec3> points, float duration,
                            PathOptions options = {});

    // Ends tweens without completing them; the number ended.
    static int kill(const Object* target);
    static int kill(const std::string& id);
    static bool is_tweening(const Object* target);
    std::size_t active_count() const;

    TweenHandle add(std::shared_ptr<Tween> tween);

  private:
    static Tweens& get();
    static int kill_where(const std::function<bool(const Tween&)>& matches);
    void advance_all();

    Engine& engine_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
