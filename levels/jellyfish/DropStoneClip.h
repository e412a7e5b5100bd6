#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace dinosea {

// A stretch of sea where stones keep falling while a swimmer is inside, with its own sounds on
// entering, while inside and on leaving.
class DropStoneClip : public engine::Component {
  public:
    std::vector<engine::Prefab> stoneClip;
    engine::Vec2 climpx;
    engine::Vec2 climpy;
    engine::Vec2 scaleIndex{1, 1};
    float copyTime = 0.5f;
    bool isScreneInit = false;
    engine::Vec2 initTarget;
    std::string enterName;
    std::string loopName;
    std::string exstName;
    float loopTime = 0.9f;
    bool isEnter = false;
    bool isFadeInOrOutAudio = false;

    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    void CopyStone();
};

}  // namespace dinosea
