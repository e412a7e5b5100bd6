/*
 * Registers the marker type so that scenes can name it.
 */
#include "frontend/screens/HideAndroidButtons.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

ENGINE_COMPONENT(HideAndroidButtons) {}

}  // namespace dinosea
