#include "framework/managers/MgrBundle.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

ENGINE_COMPONENT(MgrBundle) {}

}  // namespace dinosea
