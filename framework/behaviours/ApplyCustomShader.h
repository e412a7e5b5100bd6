#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// Scenes carry it on renderers whose materials name their shaders. Our renderers draw with the
// engine's one pipeline and resolve nothing by shader name, so there is nothing to re-resolve.
class ApplyCustomShader : public engine::Component {};

}  // namespace dinosea
