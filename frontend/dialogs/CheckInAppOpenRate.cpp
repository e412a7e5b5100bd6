/*
 * Passes its creation callback on to MgrData's in-app rate check and keeps no state.
 */
#include "frontend/dialogs/CheckInAppOpenRate.h"

#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrData.h"

namespace dinosea {

void CheckInAppOpenRate::on_create() {
    App::MgrData().CheckInAppRate();
}

ENGINE_COMPONENT(CheckInAppOpenRate) {}

}  // namespace dinosea
