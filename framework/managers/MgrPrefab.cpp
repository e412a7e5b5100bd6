#include "framework/managers/MgrPrefab.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

ENGINE_COMPONENT(MgrPrefab) {}

}  // namespace dinosea
