#include "framework/managers/MgrAudio.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

ENGINE_COMPONENT(MgrAudio) {}

}  // namespace dinosea
