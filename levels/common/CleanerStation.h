#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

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

// What both cleaning stations do with their fish and their dirt spots.
namespace cleaner_station {

// The spots as the scene made them: local scale, local place, pulse target and colour.
struct SavedSpots {
    std::vector<engine::Vec3>& size;
    std::vector<engine::Vec3>& place;
    std::vector<engine::Vec3>& pulseTo;
    std::vector<engine::Color>& color;
};
void SaveSpots(const std::vector<engine::Ref<engine::GameObject>>& spots, SavedSpots saved);
// Every spot back on `picture` as it was saved, opaque, its zone on and pulsing again.
void RestoreSpots(const std::vector<engine::Ref<engine::GameObject>>& spots, SavedSpots saved,
                  engine::GameObject* picture);

// The fish come in from the screen edge the creature came from (from the right mirrored by the
// station's scale and turned over), each at a random height, its skeleton drawn at `order`
// (plus its index when `orderStep` is 1), and start following.
void BringFishIn(const std::vector<engine::Ref<engine::GameObject>>& fish, bool fromLeft,
                 engine::Vec3 stationScale, int order, int orderStep);
// The creature swam past: the fish turn left and swim off to x = -100 at 20 units/s.
void SendFishAway(const std::vector<engine::Ref<engine::GameObject>>& fish);

}  // namespace cleaner_station
}  // namespace dinosea
