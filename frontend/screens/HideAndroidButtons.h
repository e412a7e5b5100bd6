#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// A marker scenes may carry; the platform's system buttons need nothing from the game.
class HideAndroidButtons : public engine::Component {};

}  // namespace dinosea
