#pragma once

#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "framework/behaviours/DragObject.h"

namespace dinosea {

class VolcanoSmoke;

// A food piece of the feeding close-up: it bobs until the child drags it into the little
// creature's mouth, which eats it and grows; the ninth piece ends the game.
class EvolutionFeed : public DragObject {
  public:
    static constexpr int kTouchLayer = 14;
    static constexpr int kPieces = 9;

    std::vector<engine::Ref<engine::ParticleSystem>> eatPar;
    engine::Ref<engine::GameObject> fingerHint;
    bool isFingerHint = false;
    engine::Ref<engine::SkeletonAnimation> acalephSkelet;
    engine::Ref<VolcanoSmoke> volExist;
    engine::Ref<engine::SkeletonAnimation> foodSkelet;
    engine::Vec2 climpX;
    engine::Vec2 climpY;
    engine::Vec2 initPos;
    engine::Vec2 toPos;
    float toTime = 1;
    bool isDrag = false;
    int moveIndex = 0;
    bool isFingerDown = false;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    void OnPress(bool pressed) override;
    void OnDrag(engine::Vec2 delta) override;

    void FingerHintShow();
    void FingerDownClear();
    engine::Routine Lucency();

  private:
    void Grow(int eaten);
    void Bobbing(bool on);
};

}  // namespace dinosea
