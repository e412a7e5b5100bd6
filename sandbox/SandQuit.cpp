#include "sandbox/SandQuit.h"

#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrPrefab.h"
#include "sandbox/SandInitDate.h"

namespace dinosea {

void SandQuit::OnBackHeld() {
    App::MgrPrefab().CreateConfirmView();
}

ENGINE_COMPONENT(SandQuit) {
    t.field("sandinitData", &SandQuit::sandinitData);
}

}  // namespace dinosea
