#include "sandbox/SandQuit.h"

#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrPrefab.h"
#include "sandbox/SandInitDate.h"

namespace dinosea {

void SandQuit::OnBackHeld() {
    // Until the saved tank is all back, leaving would save only part of it.
    if (!sandinitData) sandinitData = engine::GameObject::find_first_of_type<SandInitDate>();
    if (sandinitData && !sandinitData->restored()) return;
    App::MgrPrefab().CreateConfirmView();
}

ENGINE_COMPONENT(SandQuit) {
    t.field("sandinitData", &SandQuit::sandinitData);
}

}  // namespace dinosea
