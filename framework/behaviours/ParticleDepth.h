#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// A marker on particle effects; it has no behaviour of its own.
class ParticleDepth : public engine::Component {};

}  // namespace dinosea
