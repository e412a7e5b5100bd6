#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace dinosea {

class SandInitDate;
class DragLoopList;
class DragCameraMove;

// One thing a child can put in the tank: a coral, a fish, a whale, a decoration or food. The
// same component sits on the kind's templates, on their copies in the item strip and on the
// items in the tank; its state says which of these it is now.
class ItemCtr : public engine::Component {
  public:
    // The kind also decides the child layout that InitClimpDate expects and the spacing in the
    // strip, 4.8 for a lunker and 3.2 for the rest.
    enum class kindType { coral = 0, tiddler = 1, lunker = 2, decoration = 3, food = 4 };
    // onSceneDraging covers both an item under the finger and one still falling after release;
    // isPressDown tells them apart. destroy is not the end for a horizontal swimmer, which swims
    // on in that state and can be picked up again.
    enum class DragType { onPlatform = 0, onSceneDraging = 1, onPlane = 2, destroy = 3 };
    enum class fishSwimType { horizontalSwim = 0, dropPlaneIdle = 1, dropPlaneMove = 2 };
    // The values are bit positions in _eatType. set_EatType loops up to grains, so grains must
    // keep the highest value.
    enum class eatType {
        drumstick = 0,
        fishmeat = 1,
        grass = 2,
        shrimp = 3,
        acalph = 4,
        red = 5,
        shad = 6,
        urchin = 7,
        worm = 8,
        grains = 9,
    };
    using BoardList = std::vector<engine::Ref<engine::GameObject>>;

    // Strip data, shared by every item of one strip.
    std::shared_ptr<BoardList> boardList = std::make_shared<BoardList>();
    engine::Vec2 lunkerBoxSize;
    // Slot in the strip and index into boardList; the tutorial hand finds its target by it.
    int m_currentId = 0;
    // True when the strip data was handed over by BirthNewItem, so that InitClimpDate does not
    // count the strip again.
    bool isIinitArrayId = false;
    bool isCrevice = false;
    bool isArchiitecture = false;
    bool isUpSwimTiddele = false;
    // Final scale of a tiddler that starts to swim; 0 leaves its scale alone.
    float tiddleSize = 0;
    int specialLayer = 0;
    engine::Ref<SandInitDate> _SandInitData;
    // Distance from the camera at which the item wraps to the other end; Carousel multiplies it by
    // 1.5 for a lunker.
    float climpPosX = 0;
    int leftId = 0;
    int rightId = 0;
    engine::Vec2 InitPos;
    float vy = 0;
    // Set on entering the destroy state, so it is also true for a fish that lives on and swims.
    bool isDestroy = false;
    fishSwimType _fishSwimType = fishSwimType::horizontalSwim;
    kindType _kindType = kindType::coral;
    int _eatType = 0;  // bit (1 << v) set for each member v
    DragType _dragType = DragType::onPlatform;
    engine::Vec2 fingerStartPos;
    engine::Vec2 fingerWordPos;
    // Finger position minus item position at the press on the strip, so the item need not jump to
    // the finger.
    engine::Vec2 fingeroffset;
    engine::Vec2 targetPos;
    // Vertical finger travel since the press, positive upwards. Its sign also picks the direction
    // of the spring back.
    float platformOffsetY = 0;
    bool isPressDown = false;
    float dragSpeed = 15;
    engine::Ref<DragLoopList> platformDrag;
    engine::Ref<DragCameraMove> cameraDrag;
    engine::Ref<engine::GameObject> m_parent;
    engine::Ref<engine::GameObject> m_childTrans;
    engine::Ref<engine::SkeletonAnimation> m_skeletAnim;
    engine::Ref<engine::Body> m_rigi;
    engine::Ref<engine::SpriteRenderer> m_sprite;
    engine::Ref<engine::Collider> m_coll;
    // Stays empty unless a coral or fish has at least three children, so test it before use.
    engine::Ref<engine::GameObject> m_mouseTrans;
    // True once the animated look has replaced the still picture; a later set-up then leaves the
    // skeleton visible.
    bool isAgainScene = false;
    // Corals overlapped now, without duplicates. Entries can outlive their object, so check each
    // before use.
    std::vector<engine::Ref<engine::GameObject>> triggerList;
    // Derived from _eatType in ascending order; change it through set_EatType to keep the two in
    // step.
    std::vector<int> selectEatType;
    int maxOderLayer = 0;
    int lastOderSort = 0;
    engine::Ref<engine::ParticleSystem> downPar;
    engine::Ref<engine::ParticleSystem> eatPar;
    bool isSwimming = false;
    bool isEatFood = false;
    float swimSpeed = 2;
    float swimArea = 0;
    std::vector<std::string> animName;
    std::vector<std::string> swimAnim;
    std::string idleAnim;
    std::string eatName = "chi";
    std::string happyName;
    float happyTime = 0;
    std::string swimNowName;
    float tiddleSwimTemp = 1;
    float rangRotez = 0;
    bool isMoveTargetEat = false;
    engine::Ref<engine::GameObject> targetTrans;
    engine::Ref<engine::GameObject> targetChild;
    float moveTargetSpeed = 0;
    engine::Vec3 mouseOffset;
    // Set while the tank is being restored: placements then never send an item away.
    bool isRestoring = false;

    kindType _KindType() const { return _kindType; }
    fishSwimType _FishSwimaType() const { return _fishSwimType; }
    int _EatType() const { return _eatType; }
    void set_EatType(int mask);
    DragType _DragType() const { return _dragType; }
    void set_DragType(DragType v);

    bool IsFish() const { return _kindType == kindType::tiddler || _kindType == kindType::lunker; }
    bool IsFloorFish() const { return IsFish() && _fishSwimType != fishSwimType::horizontalSwim; }
    bool IsCoralLike() const {
        return _kindType == kindType::coral || _kindType == kindType::decoration;
    }

    // --- set-up and the strip ---
    void on_start() override;
    void on_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void OnPressDown();
    void OnPressUp();
    void BirthNewItem();
    engine::Vec2 GetFingerWorldPos() const;
    void InitClimpDate();
    engine::Routine ShowAnim();
    engine::Routine DragSceneRecover();
    engine::Routine RecoverAnim(float s);
    engine::Routine GradualDes();

    // --- in the tank ---
    void AdsorbPlane();
    engine::Routine OnPlane();
    void DropPlaneY();
    engine::Routine DropPlaneAnim(float velocityY);
    void DropDestory();
    engine::Routine SettleIntoCrevice();
    engine::Routine TakeMouthOffset();
    void TiddleGoEatFood();

    // --- swimming and eating ---
    void Swimming();
    void SwimAnimRedom();
    void TiddleRoteSwim();
    void FreeMove();
    void MoveTargetEat();
    engine::Routine TiddleMoveTarget(engine::Ref<engine::GameObject> target);
    engine::Routine TiddleEatMeat(engine::Ref<ItemCtr> item);
    // The mouth's trigger stay, delivered by the mouth's relay.
    void OnMouthStay(engine::Collider& other);

    // Whether this eater takes food whose first member is `firstMember`.
    bool Eats(int firstMember) const;
    // Gives the lowest member set in the mask, or -1 for none, which Eats rejects. A mask of 10
    // gives 1.
    int FirstMember() const { return selectEatType.empty() ? -1 : selectEatType.front(); }

  private:
    void EnterDestroy();
    void TakeAnimatedLook();
    void PullOut();
    void StripPress();
    void StripHeld();
    void TankPickUp();
    void DragStep();
    void ReleaseInTank();
    void Carousel();
    void FloorContact();
    void FallThrough();
    void RemoveFromList();
    void StopRoutine(engine::RoutineHandle& handle);
    void SetLooksOrder(int order);
    void ShowAnimatedLook(bool show);
    void SetChildrenLayer();
    void RegisterWithTank();

    engine::RoutineHandle showCoroutine;
    engine::RoutineHandle recoverCoroutine;
    engine::RoutineHandle dropCoroutine;
    engine::RoutineHandle screneCoroutine;
    int zonesTouched_ = 0;  // layer-10 zones the item overlaps now
    std::optional<DragType> entering_;
    engine::Ref<engine::Camera> camera_;
    bool wasSwimmingBeforeMeal_ = false;
    bool caughtFalling_ = false;
    // In a floor or ledge zone but outside its landing band: looked at again every frame.
    bool fallingToBand_ = false;
};

using ItemKind = ItemCtr::kindType;
using ItemDragType = ItemCtr::DragType;
using ItemSwimType = ItemCtr::fishSwimType;

}  // namespace dinosea
