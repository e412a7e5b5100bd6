#include "framework/managers/MgrLevel.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

ENGINE_COMPONENT(MgrLevel) {}

}  // namespace dinosea
