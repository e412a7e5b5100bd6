/*
 * Maps a held back key to the action set in `_BackType`: quitting through the host, opening the
 * leave dialog or loading the title.
 */
#include "frontend/screens/QuitApp.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "framework/app/App.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrPrefab.h"

namespace dinosea {

void QuitApp::OnBackHeld() {
    switch (_BackType) {
        case BackType::Quit:
            engine::Host::instance().quit();
            break;
        case BackType::EXP:
            App::MgrPrefab().CreateConfirmView();
            break;
        // An entry left at the default goes to the title too.
        case BackType::Defult:
        case BackType::Title:
            App::MgrLevel().Load("title", 0, LoadType::LoadingCacheStreamFadeAsync);
            break;
    }
}

// A new BackType value needs an entry here as well as a case in OnBackHeld, which does nothing for
// values it does not list.
ENGINE_ENUM(BackType, {"Defult", BackType::Defult}, {"Quit", BackType::Quit},
            {"Title", BackType::Title}, {"EXP", BackType::EXP});

ENGINE_COMPONENT(QuitApp) {
    t.field("_BackType", &QuitApp::_BackType);
}

}  // namespace dinosea
