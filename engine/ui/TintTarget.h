#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The one colour an alpha or colour tween drives on an object: that of its widget, else its
// panel (alpha only), else its renderer (sprites and other drawn things), else its skeleton.
// Nullopt, and writes ignored, when the object has none of them.
std::optional<Color> read_tint(const GameObject& object);
void write_tint(GameObject& object, Color color);

}  // namespace engine
