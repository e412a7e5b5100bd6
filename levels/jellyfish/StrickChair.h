#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body.h"

namespace dinosea {

// A chair the hero knocks over, or a branch it knocks loose: each hit pushes and turns it. A
// knocked object moves to the layer of loose props; a branch pushes less with every hit.
class StrickChair : public engine::Component {
  public:
    static constexpr int kLooseLayer = 9;

    engine::Ref<engine::Body> chairRigi;
    engine::Vec2 addFocre;
    float addTor = 0;
    bool isTreeBranch = false;
    int collIndex = 0;

    void on_start() override;
    void on_contact_begin(const engine::Contact& contact) override;

  private:
    void KnockChair();
    void KnockBranch();
};

}  // namespace dinosea
