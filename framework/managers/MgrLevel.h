#pragma once

#include "engine/core/Component.h"

namespace dinosea {

class MgrLevel : public engine::Component {};

}  // namespace dinosea
