#include "framework/managers/MgrResource.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

ENGINE_COMPONENT(MgrResource) {}

}  // namespace dinosea
