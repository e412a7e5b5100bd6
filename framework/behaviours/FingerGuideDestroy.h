#pragma once

#include "engine/core/GameObject.h"

namespace dinosea {

// Fades every sprite under `root` (itself included) to `alpha` over `seconds`.
void FadeSprites(engine::GameObject& root, float seconds, float alpha);

// How every finger-guide hint leaves: its sprites fade out in 0.3 s and the hint is destroyed
// 0.3 s later.
void FingerGuideDestroy(engine::GameObject& hint);

}  // namespace dinosea
