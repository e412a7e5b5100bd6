#include "sandbox/SandQuit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRoot.h"
#include "framework/managers/MgrLevel.h"
#include "sandbox/SandInitDate.h"

namespace dinosea {

namespace {
// The sandbox's back key is the scene's back-key handler: a scene change removes it first.
const bool kRegistered = [] {
    MgrLevel::RegisterBackKeyHandler(typeid(SandQuit));
    return true;
}();
}  // namespace

bool SandQuit::ConfirmOpen() {
    bool found = false;
    engine::GameObject::for_each_object([&](engine::GameObject& g) {
        if (found) return;
        for (engine::Component* c : g.components())
            if (c->type_info() && c->type_info()->name == "ConfirmView") found = true;
    });
    return found;
}

void SandQuit::on_frame() {
    auto& engine = engine::Engine::current();
    if (!engine.service<engine::Input>().back_held() || ConfirmOpen()) return;
    // Until the saved tank is all back, leaving would save only part of it.
    if (!sandinitData) sandinitData = engine::GameObject::find_first_of_type<SandInitDate>();
    if (sandinitData && !sandinitData->restored()) return;
    auto confirm = engine.templates().find(kConfirmTemplate, true);
    engine::UiRoot* ui = engine::UiRoot::find();
    if (!confirm || !ui) {
        if (!warned_)
            engine::Log::warning("SandQuit: no quit confirmation \"" +
                                 std::string(kConfirmTemplate) + "\" to open");
        warned_ = true;
        return;
    }
    engine::GameObject* dialog = engine::GameObject::instantiate(*confirm);
    ui->add_child(*dialog);
}

ENGINE_COMPONENT(SandQuit) {
    t.field("sandinitData", &SandQuit::sandinitData);
}

}  // namespace dinosea
