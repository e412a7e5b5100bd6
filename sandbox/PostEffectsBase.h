#pragma once

#include <string>

#include "engine/render/ImageEffect.h"

namespace dinosea {

// A full-screen effect on its camera, drawn through the engine's displaced grid. `shader`
// names the effect; without a known one the effect has no material and the picture is shown
// as it is.
class PostEffectsBase : public engine::ImageEffect {
  public:
    std::string shader;

    // The effect itself once its shader is known, else null.
    engine::ImageEffect* _Material();

  protected:
    // The shader names this effect can draw.
    virtual bool Supports(const std::string& name) const = 0;

  private:
    engine::ImageEffect* GenerateMaterial(const std::string& name);
    engine::ImageEffect* _material = nullptr;
    bool tried_ = false;
};

}  // namespace dinosea
