#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// What a cleaner fish asks of the cleaning station that brought it in. The sea turtle's and
// the shark's stations both answer it; the fish names its station in scene data as a component
// and finds this through it.
class CleanerStation {
  public:
    virtual ~CleanerStation() = default;

    // A fish was tapped: the close-up opens behind the fade.
    virtual void OpenCloseUp() = 0;
    // The last spot is eaten: from now on only the success sequence leads out.
    virtual void LastSpotEaten() = 0;
    // The fish has swum off after the last spot: the station's success sequence.
    virtual void CleaningDone() = 0;

    static CleanerStation* Of(engine::Component* component) {
        return dynamic_cast<CleanerStation*>(component);
    }
};

}  // namespace dinosea
