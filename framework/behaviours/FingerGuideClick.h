#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A tap hint: a second after it first becomes active it grows in, then its finger presses and
// two circles ripple out by the tweens authored on its parts.
class FingerGuideClick : public engine::Component {
  public:
    engine::Ref<engine::GameObject> finger;
    engine::Ref<engine::GameObject> fingerPoint;
    engine::Ref<engine::GameObject> circular1;
    engine::Ref<engine::GameObject> circular2;

    void on_start() override;

    void FingerGuideShow();
    void FingerGuideDestroy();

  private:
    engine::Routine IE_PlayParts();

    bool m_Shown = false;
    engine::RoutineHandle m_Parts;
};

}  // namespace dinosea
