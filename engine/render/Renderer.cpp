/*
 * Keeps the colours of world renderers within 0..1, multiplies them into the tint they draw with,
 * and describes the shared fields to the type registry.
 */
#include "engine/render/Renderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

Color clamped(Color c) {
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

}  // namespace

Renderer::Renderer() {
    // With no current engine the renderer is still built; no service is requested then.
    if (Engine* e = Engine::current_or_null()) e->service<RenderSystem>();
}

void Renderer::set_color(Color color) {
    color_ = clamped(color);
}

void Renderer::set_material_color(Color color) {
    material_color_ = clamped(color);
}

// Subclasses and the field pointers below reach the members without the setters, so both colours
// are clamped again here.
Color Renderer::tint() const {
    return modulate(clamped(color_), clamped(material_color_));
}

// The data fields every renderer inherits.
struct RendererFields {
    static void describe(TypeBuilder<Renderer>& t) {
        t.field("color", &Renderer::color_);
        t.field("material_color", &Renderer::material_color_);
        t.field("sorting_layer", &Renderer::sorting_layer_);
        t.field("sorting_order", &Renderer::sorting_order_);
    }
};

ENGINE_COMPONENT_NAMED(engine::Renderer, "Renderer", Renderer) {
    RendererFields::describe(t);
}

}  // namespace engine
