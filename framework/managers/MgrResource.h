#pragma once

#include "engine/core/Component.h"

namespace dinosea {

class MgrResource : public engine::Component {};

}  // namespace dinosea
