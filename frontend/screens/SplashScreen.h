#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

// The maker's splash: a jingle of five clips while the maker's logo waits, then the logo drops
// out of sight and the logo scene loads. Its first sound is what boots the application root.
class SplashScreen : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _Tolv;

    void on_start() override;
    engine::Routine IE_Start();
};

}  // namespace dinosea
