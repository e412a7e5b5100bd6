#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class SeaTurtleCtr;

// One footprint of the turtle on the sand: each time it is shown it fades in, stays, fades out
// and goes back to the turtle's pool of marks.
class DragMask : public engine::Component {
  public:
    engine::Ref<SeaTurtleCtr> player;

    void on_start() override;
    void on_enable() override;

    engine::Routine Show();
};

}  // namespace dinosea
