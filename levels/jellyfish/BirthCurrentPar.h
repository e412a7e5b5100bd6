#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

class TweenPathValue;

// Shows the currents: ten times a second a small particle sets off from a random point of a
// random current path, drifts along it, fades and is gone after 3 s.
class BirthCurrentPar : public engine::Component {
  public:
    std::vector<engine::Ref<TweenPathValue>> paths;
    engine::Prefab parObj;
    engine::Vec2 initPos;
    engine::Ref<TweenPathValue> pathCurrent;

    void on_start() override;

    void Birth();
};

}  // namespace dinosea
