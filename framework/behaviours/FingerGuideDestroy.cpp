/*
 * Starts an alpha tween on the object of each sprite found under a root. The hint's destruction is
 * delayed by the same constant as its fade, so it goes just as the sprites reach zero.
 */
#include "framework/behaviours/FingerGuideDestroy.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/AlphaTween.h"

namespace dinosea {

namespace {

constexpr float kFadeOut = 0.3f;

}  // namespace

void FadeSprites(engine::GameObject& root, float seconds, float alpha) {
    for (auto* sprite : root.get_components_in_children<engine::SpriteRenderer>(true))
        engine::AlphaTween::begin(sprite->game_object(), seconds, alpha);
}

void FingerGuideDestroy(engine::GameObject& hint) {
    FadeSprites(hint, kFadeOut, 0);
    engine::GameObject::destroy(&hint, kFadeOut);
}

}  // namespace dinosea
