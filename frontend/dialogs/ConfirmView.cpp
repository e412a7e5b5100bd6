#include "frontend/dialogs/ConfirmView.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/UiRoot.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrResource.h"
#include "frontend/screens/SystemLanguage.h"

namespace dinosea {

namespace {

// The sandbox is a layer above the front end, so its components are found by their
// registered names and called through the registry.
engine::Component* FindByTypeName(const std::string& type_name) {
    engine::Component* found = nullptr;
    engine::GameObject::for_each_object([&](engine::GameObject& g) {
        // Inactive objects are passed over, and so is everything after the first object with a
        // match. If that object has several matching components, the last one is taken.
        if (found || !g.active_in_hierarchy()) return;
        for (engine::Component* c : g.components())
            if (c->type_info() && c->type_info()->name == type_name) found = c;
    });
    return found;
}

constexpr float kTitleDelayAfterSave = 2.0f;

}  // namespace

// More than a test: it also prepares save for OnYes. The result says whether a sandbox exists, not
// whether it can be saved; without a callable "Save" it is still true and save is empty.
bool ConfirmView::Check() {
    engine::Component* sandbox = FindByTypeName(SandboxRootType);
    if (!sandbox) return false;
    const engine::MethodInfo* method = sandbox->type_info()->find_method("Save");
    if (!method || !method->call) {
        engine::Log::error(
            "ConfirmView: the sandbox has no callable \"Save\"; the tank is not saved");
        save = nullptr;
        return true;
    }
    // The callback keeps a Ref and its own copy of the call, so it does nothing if the sandbox
    // component has gone by the time it runs.
    engine::Ref<engine::Component> target(sandbox);
    auto call = method->call;
    save = [target, call] {
        if (engine::Component* c = target.get()) call(*c);
    };
    return true;
}

void ConfirmView::on_start() {
    if (engine::GameObject* text = (IsChineseSystem() ? _Chinese : _English).get())
        text->set_active(true);
    // From here on, each way out has to pass through Resume, or the time scale stays at 0.
    engine::Time::set_scale(0);
    paused_ = true;
    // Touches run on real time, so both buttons answer while the game stands still.
    if (engine::GameObject* close = closeButton.get())
        engine::TapListener::get(*close).on_click.add(this,
                                                      [this](engine::GameObject&) { OnClose(); });
    if (engine::GameObject* yes = trueButton.get())
        engine::TapListener::get(*yes).on_click.add(this, [this](engine::GameObject&) { OnYes(); });
}

void ConfirmView::on_destroy() {
    // A dialog that goes with its scene must not leave the next one paused.
    if (paused_) Resume();
}

// Clearing paused_ keeps on_destroy from setting the scale again after an answer has already done
// so.
void ConfirmView::Resume() {
    engine::Time::set_scale(1);
    paused_ = false;
}

void ConfirmView::OnClose() {
    // Shares answered_ with OnYes, so whichever button comes first disables the other.
    if (answered_) return;
    answered_ = true;
    App::MgrAudio().MultPlay("button_press", 1, 1);
    Resume();
    engine::GameObject::destroy(&game_object());
}

void ConfirmView::OnYes() {
    // The first answer counts; a second tap would save and play again.
    if (answered_) return;
    answered_ = true;
    if (Check()) {
        Resume();
        if (save) save();
        App::MgrAudio().MultPlay("button_press", 1, 1);
        // The change removes the sandbox's back key with it, as every back-key handler.
        App::MgrLevel().Load("title", kTitleDelayAfterSave, LoadType::LoadingCacheStreamFadeAsync);
        engine::GameObject::destroy(&game_object());
        return;
    }
    App::MgrAudio().MultPlay("button_press", 1, 1);
    Resume();
    App::MgrLevel().Load("title", 0, LoadType::LoadingCacheStreamFadeAsync);
}

ENGINE_COMPONENT(ConfirmView) {
    t.field("_Chinese", &ConfirmView::_Chinese);
    t.field("_English", &ConfirmView::_English);
    t.field("_Japanese", &ConfirmView::_Japanese);
    t.field("_Korean", &ConfirmView::_Korean);
    t.field("_ChineseTr", &ConfirmView::_ChineseTr);
    t.field("_Russian", &ConfirmView::_Russian);
    t.field("_Spanish", &ConfirmView::_Spanish);
    t.field("_French", &ConfirmView::_French);
    t.field("closeButton", &ConfirmView::closeButton);
    t.field("trueButton", &ConfirmView::trueButton);
}

}  // namespace dinosea
