#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/behaviours/MulticastEvent.h"

namespace dinosea {

// Relays its object's visibility notifications to handlers that other scripts add. It goes
// quiet once the application starts to quit.
class VisibleEvent : public engine::Component {
  public:
    MulticastEvent<> Event_BecameVisible;
    MulticastEvent<> Event_BecameInvisible;

    // The object's relay, attached on first use.
    static VisibleEvent* Get(engine::GameObject* go);

    void on_became_visible() override;
    void on_became_invisible() override;
    void on_app_quit() override;

  private:
    bool quitting_ = false;
};

}  // namespace dinosea
