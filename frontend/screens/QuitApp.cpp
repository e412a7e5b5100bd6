/*
 * Checks the back key on each frame and carries out the action that _BackType selects for the
 * scene. The component type is also announced to MgrLevel during static initialization, before any
 * instance has to exist.
 */
#include "frontend/screens/QuitApp.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "framework/app/App.h"
#include "framework/managers/MgrLevel.h"
#include "frontend/dialogs/ConfirmView.h"

namespace dinosea {

namespace {
// A scene change removes the handler's object, so holding the key changes scene once.
const bool kRegistered = [] {
    // The constant is there only so that its initializer makes this call at program start; its
    // value is not read.
    MgrLevel::RegisterBackKeyHandler(typeid(QuitApp));
    return true;
}();
}  // namespace

void QuitApp::on_frame() {
    if (engine::Engine::current().service<engine::Input>().back_held()) Back();
}

void QuitApp::Back() {
    switch (_BackType) {
        case BackType::Quit:
            engine::Host::instance().quit();
            break;
        case BackType::EXP:
            ConfirmView::Open();
            break;
        // Defult has no action of its own and shares the one for Title.
        case BackType::Defult:
        case BackType::Title:
            App::MgrLevel().Load("title", 0, LoadType::LoadingCacheStreamFadeAsync);
            break;
    }
}

ENGINE_ENUM(BackType, {"Defult", BackType::Defult}, {"Quit", BackType::Quit},
            {"Title", BackType::Title}, {"EXP", BackType::EXP});

ENGINE_COMPONENT(QuitApp) {
    t.field("_BackType", &QuitApp::_BackType);
}

}  // namespace dinosea
