#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "framework/behaviours/MulticastEvent.h"

namespace dinosea {

// Relays its object's six 2D physics notifications to handlers that other scripts add. Every
// handler gets the relay's own object first, so one handler can serve several relays. A handler
// added with an owner is dropped once the owner is destroyed. It relays whether or not it is
// enabled, so switching the relay off never silences the scripts that listen to it.
class Collider2DEvent : public engine::Component {
  public:
    using Collider2DDelegate = MulticastEvent<engine::GameObject*, const engine::Contact&>;
    using Trigger2DDelegate = MulticastEvent<engine::GameObject*, engine::Collider&>;

    Collider2DDelegate Event_ColliderEnter2D;
    Collider2DDelegate Event_ColliderStay2D;
    Collider2DDelegate Event_ColliderExit2D;
    Trigger2DDelegate Event_TriggerEnter2D;
    Trigger2DDelegate Event_TriggerStay2D;
    Trigger2DDelegate Event_TriggerExit2D;

    // The object's relay, attached on first use.
    static Collider2DEvent* Get(engine::GameObject* go);

    bool hears_collisions_while_disabled() const override { return true; }

    void on_contact_begin(const engine::Contact& contact) override;
    void on_contact_stay(const engine::Contact& contact) override;
    void on_contact_end(const engine::Contact& contact) override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace dinosea
