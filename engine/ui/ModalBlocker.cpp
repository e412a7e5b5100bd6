/*
 * Fills the screen with one colour and counts every point as hit while it belongs to a root,
 * whatever its own size.
 */
#include "engine/ui/ModalBlocker.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBackend.h"

namespace engine {

bool ModalBlocker::contains_screen_point(Vec2 /*screen_px*/) const {
    return root() != nullptr;
}

void ModalBlocker::draw(WidgetDrawContext& context) {
    ScreenRect screen{0, 0, static_cast<float>(Camera::screen_width()),
                      static_cast<float>(Camera::screen_height())};
    // A clip still set from earlier drawing would otherwise cut the fill.
    context.backend.set_clip(std::nullopt);
    context.backend.fill_rect(screen, final_color());
}

ENGINE_COMPONENT_NAMED(engine::ModalBlocker, "ModalBlocker", ModalBlocker) {
    t.base<Widget>();
}

}  // namespace engine
