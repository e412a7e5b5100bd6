/*
 * Turns waypoint objects and tween settings into a run along a path for a given object.
 * ReadPathsPos copies the waypoints' local positions into pathsPos, once in on_start or afresh at
 * each PathMove, depending on two flags; with neither set, PathMove uses the points already stored
 * there. PathMove passes the points and settings to the tween library and returns the handle of
 * the run.
 */
#include "framework/behaviours/TweenPathValue.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace dinosea {

void TweenPathValue::on_start() {
    if (isStartInitPathPos) ReadPathsPos();
}

void TweenPathValue::ReadPathsPos() {
    // Clearing first keeps repeated reads from appending. Unset waypoints are skipped, so pathsPos
    // can be shorter than paths.
    pathsPos.clear();
    for (const auto& point : paths)
        if (point) pathsPos.push_back(point->transform().local_position());
}

engine::TweenHandle TweenPathValue::PathMove(engine::GameObject& target) {
    if (isOriginalPath) ReadPathsPos();
    // Without points there is no run, only a default handle; this also protects front() below.
    if (pathsPos.empty()) return {};
    // The jump to the first point happens at once, before `delay` has passed.
    if (isStartOnPath) target.transform().set_local_position(pathsPos.front());
    engine::PathOptions options;
    options.type = pathType;
    options.resolution = resolution;
    // Every mode except Ignore turns the object in the same way, and a ratio of 0 or less switches
    // turning off.
    bool turns = pathMode != PathMode::Ignore && towardsRatio > 0;
    options.orient = turns ? engine::PathOrient::ToPath2D : engine::PathOrient::None;
    if (turns) options.look_ahead = towardsRatio;
    return engine::Tweens::path(&target, pathsPos, duration, options)
        .ease(ease)
        .loops(loopTime, loopType)
        .delay(delay);
}

using PathMoveMode = TweenPathValue::PathMode;
using PathUpdateType = TweenPathValue::UpdateType;
ENGINE_ENUM(PathMoveMode, {"Ignore", PathMoveMode::Ignore}, {"Full3D", PathMoveMode::Full3D},
            {"TopDown2D", PathMoveMode::TopDown2D}, {"SideScroll2D", PathMoveMode::SideScroll2D});
ENGINE_ENUM(PathUpdateType, {"Normal", PathUpdateType::Normal}, {"Late", PathUpdateType::Late},
            {"Fixed", PathUpdateType::Fixed}, {"Manual", PathUpdateType::Manual});

ENGINE_COMPONENT(TweenPathValue) {
    t.field("isStartOnPath", &TweenPathValue::isStartOnPath);
    t.field("paths", &TweenPathValue::paths);
    t.field("pathsPos", &TweenPathValue::pathsPos);
    t.field("pathType", &TweenPathValue::pathType);
    t.field("pathMode", &TweenPathValue::pathMode);
    t.field("towardsRatio", &TweenPathValue::towardsRatio);
    t.field("resolution", &TweenPathValue::resolution);
    t.field("pathColor", &TweenPathValue::pathColor);
    t.field("duration", &TweenPathValue::duration);
    t.field("delay", &TweenPathValue::delay);
    t.field("ease", &TweenPathValue::ease);
    t.field("loopType", &TweenPathValue::loopType);
    t.field("loopTime", &TweenPathValue::loopTime);
    t.field("updateType", &TweenPathValue::updateType);
    t.field("isOriginalPath", &TweenPathValue::isOriginalPath);
    t.field("isStartInitPathPos", &TweenPathValue::isStartInitPathPos);
}

}  // namespace dinosea
