#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/behaviours/Rope.h"

namespace dinosea {

// Holds a rope's first segment under the finger: the finger's ray meets the scene plane z = 0.
class DragRopeWithMouse : public engine::Component {
  public:
    engine::Ref<Rope> rope;
    engine::Ref<engine::Body> firstSegment;

    void on_start() override;
    void on_frame() override;

  private:
    bool m_PointerSeen = false;
};

}  // namespace dinosea
