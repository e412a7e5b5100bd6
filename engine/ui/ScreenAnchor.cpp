/*
 * Turns a screen edge and an offset into a point in the space of the nearest UiRoot above, then
 * writes it as the object's world position. Enabling and each late frame both call apply(), which
 * recomputes everything, so a changed edge, offset or screen size needs no notification.
 */
#include "engine/ui/ScreenAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRoot.h"

namespace engine {

namespace {

// -1, 0 or 1 per axis: where on the screen the edge lies, from its middle.
Vec2 edge_direction(ScreenEdge edge) {
    switch (edge) {
        case ScreenEdge::Center:
            return {0, 0};
        case ScreenEdge::Left:
            return {-1, 0};
        case ScreenEdge::Right:
            return {1, 0};
        case ScreenEdge::Top:
            return {0, 1};
        case ScreenEdge::Bottom:
            return {0, -1};
        case ScreenEdge::TopLeft:
            return {-1, 1};
        case ScreenEdge::TopRight:
            return {1, 1};
        case ScreenEdge::BottomLeft:
            return {-1, -1};
        case ScreenEdge::BottomRight:
            return {1, -1};
    }
    return {0, 0};
}

}  // namespace

void ScreenAnchor::apply() {
    GameObject* parent = game_object().parent();
    // The search starts at the parent, so a UiRoot on this object itself is not considered.
    // Without a root the position is left alone.
    const UiRoot* root = parent ? parent->get_component_in_parent<UiRoot>() : nullptr;
    if (!root) return;
    Vec2 half = root->virtual_size() * 0.5f;
    Vec2 dir = edge_direction(edge);
    // For a 1024 by 768 virtual size, TopLeft with offset (10, -10) gives (-512 + 10, 384 - 10) =
    // (-502, 374).
    Vec2 ui{dir.x * half.x + offset.x, dir.y * half.y + offset.y};
    // The object's own world z is kept, so anchoring does not change its depth.
    float z = transform().position().z;
    Vec3 world = root->transform().transform_point({ui.x, ui.y, 0});
    transform().set_position({world.x, world.y, z});
}

ENGINE_ENUM(ScreenEdge, {"Center", ScreenEdge::Center}, {"Left", ScreenEdge::Left},
            {"Right", ScreenEdge::Right}, {"Top", ScreenEdge::Top}, {"Bottom", ScreenEdge::Bottom},
            {"TopLeft", ScreenEdge::TopLeft}, {"TopRight", ScreenEdge::TopRight},
            {"BottomLeft", ScreenEdge::BottomLeft}, {"BottomRight", ScreenEdge::BottomRight});

ENGINE_COMPONENT_NAMED(engine::ScreenAnchor, "ScreenAnchor", ScreenAnchor) {
    t.field("edge", &ScreenAnchor::edge);
    t.field("offset", &ScreenAnchor::offset);
}

}  // namespace engine
