#pragma once

#include "engine/core/Component.h"

namespace dinosea {

class MgrPrefab : public engine::Component {};

}  // namespace dinosea
