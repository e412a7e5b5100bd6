#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPath.h"

namespace dinosea {

// A path through waypoint objects and the settings of a run along it. PathMove moves any object
// along it. The points are local positions, so the waypoints and the objects moved along them
// must share one parent frame (the scene root, usually, where local is world).
class TweenPathValue : public engine::Component {
  public:
    // How the moved object turns: Ignore leaves it; the others turn its local +x along the
    // path about z, looking `towardsRatio` of the path ahead (0: no turning).
    enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, SideScroll2D = 3 };
    // When the run advances; every run here advances with the frame's tweens.
    enum class UpdateType { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };

    bool isStartOnPath = true;
    std::vector<engine::Ref<engine::GameObject>> paths;
    std::vector<engine::Vec3> pathsPos;
    engine::PathType pathType = engine::PathType::Linear;
    PathMode pathMode = PathMode::Ignore;
    float towardsRatio = 0;
    int resolution = 10;
    engine::Color pathColor = engine::Color::clear();
    float duration = 1.5f;
    float delay = 0;
    engine::Ease ease = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::Yoyo;
    int loopTime = 1;
    UpdateType updateType = UpdateType::Normal;
    bool isOriginalPath = false;
    bool isStartInitPathPos = false;

    void on_start() override;

    engine::TweenHandle PathMove(engine::GameObject& target);

  private:
    void ReadPathsPos();
};

}  // namespace dinosea
