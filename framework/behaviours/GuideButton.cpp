/*
 * Places a hint by the screen corner, fades it in and retires it when the player enters a trigger.
 * on_create settles the position, on_start starts the fade and subscribes to the trigger, and
 * Disappear undoes both once, with m_Gone guarding against a second entry.
 */
#include "framework/behaviours/GuideButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/behaviours/Detection.h"
#include "framework/behaviours/FingerGuideDestroy.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {

constexpr float kFade = 0.5f;
constexpr engine::Vec3 kFromCorner{-2.2f, 2, 0};

}  // namespace

void GuideButton::on_create() {
    if (engine::Camera* camera = engine::Camera::main()) {
        // The corner at the camera's own distance from the scene plane, which is z = 0.
        engine::Vec2 corner{static_cast<float>(engine::Camera::screen_width()), 0};
        // The offset is added after the conversion, so it is in world units: 2.2 to the left of
        // the corner and 2 above it.
        transform().set_position(camera->screen_to_world(corner, 0) + kFromCorner);
    }
    engine::Ref<engine::GameObject> self(&game_object());
    // Asked after the corner placement, so the fixed local position wins on a device for which the
    // callback runs. The callback holds a Ref and tests it, as the hint may be gone by the time it
    // is called.
    Detection::DetectionDeviceModel([self] {
        if (self) self->transform().set_local_position({13.5f, -5.1f, 10});
    });
}

void GuideButton::on_start() {
    FadeSprites(game_object(), kFade, 1);
    if (auto* collider = game_object().get_component<engine::Collider>())
        collider->set_enabled(true);
    // Without a trigger nothing subscribes, and the hint stays up.
    if (!disappearTrigger) return;
    Collider2DEvent::Get(disappearTrigger.get())
        ->Event_TriggerEnter2D.Add(
            this, [this](engine::GameObject*, engine::Collider& other) { Disappear(other); });
}

void GuideButton::Disappear(engine::Collider& other) {
    if (m_Gone || !other.game_object().compare_tag("Player")) return;
    m_Gone = true;
    if (disappearTrigger) disappearTrigger->set_active(false);
    FadeSprites(game_object(), kFade, 0);
    // Waits as long as the fade takes, so the object is switched off when its sprites have reached
    // zero and not while they are still visible.
    App::MgrTool().YieldMethod(
        kFade, [this] { game_object().set_active(false); }, this);
}

ENGINE_COMPONENT(GuideButton) {
    t.field("disappearTrigger", &GuideButton::disappearTrigger);
}

}  // namespace dinosea
