/*
 * Registers a component with no fields or methods of its own.
 */
#include "framework/behaviours/ApplyCustomShader.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

ENGINE_COMPONENT(ApplyCustomShader) {}

}  // namespace dinosea
