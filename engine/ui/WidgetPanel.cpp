/*
 * Finds the screen rectangle a panel cuts its widgets to, using the corner maths of the root above
 * it.
 */
#include "engine/ui/WidgetPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRoot.h"

namespace engine {

std::optional<ScreenRect> WidgetPanel::screen_clip() const {
    if (!clip) return std::nullopt;
    const UiRoot* root = game_object().get_component_in_parent<UiRoot>();
    if (!root) return std::nullopt;
    // A rotated panel clips to the upright box around its corners, which is larger than the panel
    // itself.
    return enclosing_rect(root->screen_corners(game_object(), clip_size));
}

ENGINE_COMPONENT_NAMED(engine::WidgetPanel, "WidgetPanel", WidgetPanel) {
    t.field("alpha", &WidgetPanel::alpha);
    t.field("clip", &WidgetPanel::clip);
    t.field("clip_size", &WidgetPanel::clip_size);
}

}  // namespace engine
