/*
 * Registers the component type with no fields or methods.
 */
#include "framework/behaviours/ParticleDepth.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

ENGINE_COMPONENT(ParticleDepth) {}

}  // namespace dinosea
