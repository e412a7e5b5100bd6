/*
 * Draws a rope by copying the world positions of its segments into a line renderer every frame.
 * on_start gathers the segments and sets up the line, and on_frame then either refreshes the
 * points or destroys the rope when its last child is gone. Chains decides what is drawn, while the
 * object's children decide whether the rope lives on. With UseLineRenderer off, neither step runs.
 */
#include "framework/behaviours/Rope.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace dinosea {

void Rope::on_start() {
    if (!UseLineRenderer) return;
    // An authored list is kept as it is; an empty one takes the children in their order, which
    // becomes the order of the points along the line.
    if (Chains.empty())
        for (engine::GameObject* child : game_object().children()) Chains.emplace_back(child);
    SetUpLine();
}

void Rope::SetUpLine() {
    auto* line = game_object().get_component<engine::LineRenderer>();
    // A line is added only when there are segments to draw. One already on the object keeps its
    // own colours, while its width and sorting order are set below in either case.
    if (!line && !Chains.empty()) {
        line = game_object().add_component<engine::LineRenderer>();
        line->start_color = line->end_color = RopeMaterial;
    }
    LineRend = line;
    if (!line) return;
    line->use_world_space = true;
    if (Width <= 0) Width = 0.5f;
    line->set_sorting_order(RenderOrder);
    line->start_width = line->end_width = Width;
    // The line stands in for the segments' own sprites.
    for (auto* sprite : game_object().get_components_in_children<engine::SpriteRenderer>(true))
        sprite->set_enabled(false);
    // Fills in the points now, so the line has its shape before the first on_frame.
    FollowSegments();
}

void Rope::on_frame() {
    if (!UseLineRenderer) return;
    if (game_object().child_count() == 0) {
        engine::GameObject::destroy(&game_object());
        return;
    }
    FollowSegments();
}

void Rope::FollowSegments() {
    if (!LineRend) return;
    std::vector<engine::Vec3>& points = LineRend->positions;
    points.clear();
    // A segment that is gone leaves no gap: with the middle one of three lost, the line runs
    // straight from the first to the third.
    for (const auto& segment : Chains)
        if (segment) points.push_back(segment->transform().position());
}

// Takes the first child and not the first entry of Chains, so it works before on_start has filled
// that list.
engine::Body* Rope::HoldFirstSegment() {
    engine::GameObject* first = game_object().child(0);
    if (!first) return nullptr;
    auto* body = first->get_component<engine::Body>();
    if (body) body->set_body_type(engine::BodyType::kinematic);
    return body;
}

using RopeSegmentsMode = Rope::SegmentSelectionMode;
using RopeOverflowMode = Rope::LineOverflowMode;
ENGINE_ENUM(RopeSegmentsMode, {"RoundRobin", RopeSegmentsMode::RoundRobin},
            {"Random", RopeSegmentsMode::Random});
ENGINE_ENUM(RopeOverflowMode, {"Round", RopeOverflowMode::Round},
            {"Shrink", RopeOverflowMode::Shrink}, {"Extend", RopeOverflowMode::Extend});

ENGINE_COMPONENT(Rope) {
    t.field("SegmentsPrefabs", &Rope::SegmentsPrefabs);
    t.field("SegmentsMode", &Rope::SegmentsMode);
    t.field("OverflowMode", &Rope::OverflowMode);
    t.field("useBendLimit", &Rope::useBendLimit);
    t.field("bendLimit", &Rope::bendLimit);
    t.field("HangFirstSegment", &Rope::HangFirstSegment);
    t.field("FirstSegmentConnectionAnchor", &Rope::FirstSegmentConnectionAnchor);
    t.field("LastSegmentConnectionAnchor", &Rope::LastSegmentConnectionAnchor);
    t.field("HangLastSegment", &Rope::HangLastSegment);
    t.field("BreakableJoints", &Rope::BreakableJoints);
    t.field("BreakForce", &Rope::BreakForce);
    t.field("overlapFactor", &Rope::overlapFactor);
    t.field("nodes", &Rope::nodes);
    t.field("EnablePhysics", &Rope::EnablePhysics);
    t.field("UseLineRenderer", &Rope::UseLineRenderer);
    t.field("Width", &Rope::Width);
    t.field("RenderOrder", &Rope::RenderOrder);
    t.field("RopeMaterial", &Rope::RopeMaterial);
    t.field("Chains", &Rope::Chains);
}

}  // namespace dinosea
