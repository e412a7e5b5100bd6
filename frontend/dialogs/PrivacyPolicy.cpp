#include "frontend/dialogs/PrivacyPolicy.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrPrefab.h"

namespace dinosea {

void PrivacyPolicy::on_start() {
    if (engine::GameObject* close = _CloseButton.get())
        engine::TapListener::get(*close).on_click.add(this,
                                                      [this](engine::GameObject&) { Close(); });
}

void PrivacyPolicy::on_frame() {
    // The tap that opened the panel has lifted by now; only a new touch or key closes it.
    const auto& input = engine::Engine::current().service<engine::Input>();
    if (input.any_key_held() || input.any_pointer_held()) Close();
}

void PrivacyPolicy::Close() {
    if (closing_) return;
    closing_ = true;
    App::MgrPrefab().Unload(&game_object(), 0);
}

ENGINE_COMPONENT(PrivacyPolicy) {
    t.field("_CloseButton", &PrivacyPolicy::_CloseButton);
}

}  // namespace dinosea
