#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawTypes.h"

namespace dinosea {

// The full-screen white fade over everything else, used by scene changes and mini-games. Each
// fade takes a third of a second of game time and then holds its end value; the overlay object
// outlives every scene change.
class FadeScene : public engine::Component {
  public:
    engine::TextureId m_Tex = engine::kNoTexture;  // one white pixel
    engine::Color m_Color{1, 1, 1, 0};
    float m_Dir = -1;

    static FadeScene& Fade();
    static void FadeOut();  // to white, from transparent
    static void FadeIn();   // from white, to transparent
    void Init(float startA, float dir);

    float alpha() const { return m_Color.a; }

    void on_create() override;
    // Advances the fade once per drawing pass and draws it.
    void on_overlay_gui() override;
};

}  // namespace dinosea
