#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A plain follow camera with limits that widen or narrow with the screen's aspect. It eases in
// from where it stands: the blend grows with the game time since start, so after 1 / smooth
// seconds it sits on the target plus the offsets.
class CameraFollow : public engine::Component {
  public:
    engine::Vec2 _DefaultResolution{1024, 768};
    float _XSmooth = 1;
    float _YSmooth = 1;
    engine::Vec2 _MaxXAndY;
    engine::Vec2 _MinXAndY;
    engine::Ref<engine::GameObject> _Target;
    float _XOffset = 0;
    float _YOffset = 0;

    void on_create() override;
    void on_late_frame() override;

  private:
    bool m_Limit = false;
};

}  // namespace dinosea
