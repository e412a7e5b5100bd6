#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Body;
class LineRenderer;
}  // namespace engine

namespace dinosea {

// A rope of segment objects (children with bodies and hinge joints, laid out in the scene) drawn
// as one line through the segments. Segments that are gone drop out of the line; a rope with
// no segment left removes itself.
class Rope : public engine::Component {
  public:
    enum class SegmentSelectionMode { RoundRobin = 0, Random = 1 };
    enum class LineOverflowMode { Round = 0, Shrink = 1, Extend = 2 };

    // How the segments were laid out; kept with the scene, not read while the game runs.
    std::vector<engine::Prefab> SegmentsPrefabs;
    SegmentSelectionMode SegmentsMode = SegmentSelectionMode::RoundRobin;
    LineOverflowMode OverflowMode = LineOverflowMode::Round;
    bool useBendLimit = true;
    int bendLimit = 45;
    bool HangFirstSegment = false;
    engine::Vec2 FirstSegmentConnectionAnchor;
    engine::Vec2 LastSegmentConnectionAnchor;
    bool HangLastSegment = false;
    bool BreakableJoints = false;
    float BreakForce = 100;
    float overlapFactor = 0;
    std::vector<engine::Vec3> nodes{{-3, 0, 0}, {3, 0, 0}};
    bool EnablePhysics = true;

    bool UseLineRenderer = true;
    float Width = 0.5f;
    int RenderOrder = 0;
    engine::Color RopeMaterial{0.55f, 0.35f, 0.15f, 1};  // the line's colour
    std::vector<engine::Ref<engine::GameObject>> Chains;

    void on_start() override;
    void on_frame() override;

    // The first segment's body, made kinematic so a driver can move it; null without one.
    engine::Body* HoldFirstSegment();

  private:
    void SetUpLine();
    void FollowSegments();

    engine::Ref<engine::LineRenderer> LineRend;
};

}  // namespace dinosea
