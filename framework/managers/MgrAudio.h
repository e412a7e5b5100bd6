#pragma once

#include "engine/core/Component.h"

namespace dinosea {

class MgrAudio : public engine::Component {};

}  // namespace dinosea
