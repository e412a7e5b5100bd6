/*
 * Switches a target object on and off with the marker's own visibility. on_start takes the first
 * state from the renderer, if there is one, and the visibility callbacks drive Switch from then
 * on.
 */
#include "framework/behaviours/VisibleRange.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace dinosea {

engine::GameObject* VisibleRange::VisibleRoot() {
    static engine::Ref<engine::GameObject> root;
    if (!root) root = engine::GameObject::create("Visible Root");
    return root.get();
}

void VisibleRange::on_start() {
    m_StartName = game_object().name();
    // The parent must be read before set_parent below, or the shared root would become the target.
    if (!_Target) _Target = game_object().parent();
    game_object().set_parent(VisibleRoot(), true);
    auto* renderer = game_object().get_component<engine::Renderer>();
    Switch(renderer && renderer->is_visible());
}

void VisibleRange::on_became_visible() {
    Switch(true);
}

void VisibleRange::on_became_invisible() {
    Switch(false);
}

void VisibleRange::Switch(bool visible) {
    if (_Target) _Target->set_active(visible);
    game_object().set_name((visible ? "( 0 0 )   " : "( -  - )   ") + m_StartName);
}

ENGINE_COMPONENT(VisibleRange) {
    t.field("_Target", &VisibleRange::_Target);
}

}  // namespace dinosea
