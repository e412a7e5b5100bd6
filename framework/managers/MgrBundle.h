#pragma once

#include "engine/core/Component.h"

namespace dinosea {

class MgrBundle : public engine::Component {};

}  // namespace dinosea
