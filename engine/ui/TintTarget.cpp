/*
 * Reads and writes an object's colour through whichever component is found first. Both functions
 * must test the components in the same order, or a tween would read its start from one and write
 * to another.
 */
#include "engine/ui/TintTarget.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPanel.h"

namespace engine {

std::optional<Color> read_tint(const GameObject& object) {
    if (auto* w = object.get_component<Widget>()) return w->color;
    // A panel has only alpha, so it reads as white; write_tint() drops the red, green and blue
    // again.
    if (auto* p = object.get_component<WidgetPanel>()) return Color{1, 1, 1, p->alpha};
    if (auto* r = object.get_component<Renderer>()) return r->color();
    if (auto* s = object.get_component<SkeletonAnimation>()) return s->color;
    return std::nullopt;
}

void write_tint(GameObject& object, Color color) {
    if (auto* w = object.get_component<Widget>())
        w->color = color;
    else if (auto* p = object.get_component<WidgetPanel>())
        p->alpha = color.a;
    else if (auto* r = object.get_component<Renderer>())
        r->set_color(color);
    else if (auto* s = object.get_component<SkeletonAnimation>())
        s->color = color;
}

}  // namespace engine
