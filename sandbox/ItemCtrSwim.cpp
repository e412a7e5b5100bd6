// Placed fish swimming by themselves, and everything that eats.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "sandbox/ItemCtr.h"
#include "sandbox/SandInitDate.h"

namespace dinosea {

using engine::GameObject;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kCallRange = 5;
// MoveTargetEat covers only a fraction of the remaining way per call, so arrival is tested by
// distance and not by equality.
constexpr float kBiteDistance = 0.15f;

// Maps an angle in degrees to -180 up to but not including 180: 190 becomes -170. fmod keeps the
// sign of its input, so -190 first gives -10 and needs the added 360 to end at 170.
float Wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

bool IsCurrent(const engine::SkeletonAnimation* look, const std::string& name) {
    return look && look->current_animation(0) == name;
}

}  // namespace

// Makes one step of movement for a fish. It does not test isSwimming itself, and when it clears
// that flag for a floor fish, the current step is still carried out.
void ItemCtr::Swimming() {
    if (!IsFish()) return;
    GameObject* self = &game_object();
    auto& tr = self->transform();
    Vec3 p = tr.position();
    // A horizontal swimmer marked for destruction is not removed on the spot. It swims on until it
    // is past the edge, and the object is destroyed there.
    const bool leaving =
        _dragType == DragType::destroy && _fishSwimType == fishSwimType::horizontalSwim;
    if (p.x > swimArea || p.x < -swimArea) {
        if (leaving) {
            GameObject::destroy(self);
            return;
        }
        // The sign of x scale times swimSpeed tells the way of travel. Past the right edge with
        // scale 1 and speed 2 the fish is going out and gets scale -1; on the next step the
        // product is negative, so it is left alone.
        Vec3 s = tr.local_scale();
        // Mirrored towards the middle, so that it never flips back and forth out there.
        const bool goingOut = (p.x > 0) == (s.x * swimSpeed > 0);
        if (goingOut) tr.set_local_scale({-s.x, s.y, s.z});
    }
    // A floor fish moves only while the swim clip chosen by FreeMove is playing; once another clip
    // has taken over, it stands still.
    if (_fishSwimType == fishSwimType::dropPlaneMove && !IsCurrent(m_skeletAnim.get(), swimNowName))
        isSwimming = false;
    Vec2 dir{1, 0};
    if (isUpSwimTiddele) {
        if (p.y > 9 || p.y < -9) {
            if (leaving) {
                GameObject::destroy(self);
                return;
            }
            // Vertical swimmers turn by the sign of swimSpeed instead of by mirroring. At y 9.2 a
            // speed of 1.5 becomes -1.5, and the signs then differ, so the next step does not turn
            // it back.
            if ((p.y > 0) == (swimSpeed > 0)) swimSpeed = -swimSpeed;
        }
        dir = {0, 1};
    }
    // The x scale carries facing and size, so smaller fish also swim slower. Scale -0.5, pace 1.2,
    // speed 2 and a frame of 0.02 s give -0.024 units.
    const float amount = tr.local_scale().x * tiddleSwimTemp * swimSpeed * engine::Time::delta();
    Vec2 along = tr.transform_direction(dir);
    // With the direction brought to length 1, amount alone sets the distance; a zero vector is
    // left as it is to avoid dividing by zero.
    const float len = along.length();
    if (len > 0) along = along / len;
    tr.set_position({p.x + along.x * amount, p.y + along.y * amount, p.z});
}

// Adds a random swim clip followed by the idle loop, without replacing what is playing. During the
// eating clip "chi" nothing is added, so that no extra clip follows the meal.
void ItemCtr::SwimAnimRedom() {
    if (isUpSwimTiddele || swimAnim.empty() || !m_skeletAnim) return;
    if (IsCurrent(m_skeletAnim.get(), "chi")) return;
    m_skeletAnim->add_animation(0, engine::Random::global().pick(swimAnim), false);
    m_skeletAnim->add_animation(0, idleAnim, true);
}

// Gives the fish a new tilt and pace, both reached over 4 s. It runs repeatedly by name, so
// whoever takes control of the fish must cancel it, as TankPickUp and TiddleGoEatFood do.
void ItemCtr::TiddleRoteSwim() {
    if (IsCurrent(m_skeletAnim.get(), "chi")) return;
    auto& random = engine::Random::global();
    rangRotez = static_cast<float>(isUpSwimTiddele ? random.range_inclusive(-30, 29)
                                                   : random.range_inclusive(-15, 14));
    Tweens::rotate_to(&game_object(), rangRotez, 4);
    // The tween holds a reference that is tested at each step, so a step that comes after the fish
    // is gone writes nothing.
    engine::Ref<ItemCtr> me(this);
    Tweens::value(
        tiddleSwimTemp, random.range(0.5f, 1.5f), 4,
        [me](float v) {
            if (me) me->tiddleSwimTemp = v;
        },
        this);
}

void ItemCtr::FreeMove() {
    if (animName.empty() || !m_skeletAnim) return;
    const std::string& pick = engine::Random::global().pick(animName);
    m_skeletAnim->set_animation(0, pick, false);
    // Only clips that are also in swimAnim move the fish. The name is kept because Swimming
    // compares it with the current clip to know when to stop.
    if (std::find(swimAnim.begin(), swimAnim.end(), pick) != swimAnim.end()) {
        isSwimming = true;
        swimNowName = pick;
    }
    m_skeletAnim->add_animation(0, idleAnim, true);
}

// Runs on the food, not on the fish: it looks for small fish that are swimming, eat this food and
// are at most 5 units away, and sends each of them here. MoveTargetEat then does the approach.
void ItemCtr::TiddleGoEatFood() {
    SandInitDate* root = _SandInitData.get();
    if (!root || !m_childTrans) return;
    const int food = FirstMember();
    const Vec3 foodPos = game_object().transform().position();
    const Vec3 lookPos = m_childTrans->transform().position();
    // The loop walks a copy, so changes to the tank's list meanwhile cannot upset it.
    for (const auto& entry : std::vector(root->tiddlerList)) {
        auto* fish = entry ? entry->get_component<ItemCtr>() : nullptr;
        if (!fish || !fish->isSwimming || !fish->Eats(food)) continue;
        auto& tr = fish->game_object().transform();
        const Vec3 fp = tr.position();
        if (Vec2::distance({fp.x, fp.y}, {foodPos.x, foodPos.y}) > kCallRange) continue;
        Vec3 s = tr.local_scale();
        const bool right = foodPos.x > fp.x;
        // mouseOffset is the body position minus the mouth position, so its sign must follow the
        // facing. With food at x 3 on the right and an offset of -0.8, the body heads for 2.2 and
        // the mouth meets the food.
        tr.set_local_scale({right ? -std::abs(s.x) : std::abs(s.x), s.y, 1});
        fish->mouseOffset.x =
            right ? -std::abs(fish->mouseOffset.x) : std::abs(fish->mouseOffset.x);
        // A pending random turn would overwrite the tilt set below. Clearing isSwimming stops the
        // normal swimming and also keeps other food from calling this fish until it has finished.
        fish->cancel_invoke("TiddleRoteSwim");
        fish->isSwimming = false;
        fish->targetTrans = &game_object();
        fish->targetChild = m_childTrans;
        // Nose towards the food, on whichever side it is.
        const float mouthY =
            fish->m_mouseTrans ? fish->m_mouseTrans->transform().position().y : fp.y;
        const float heading = MgrData::Anglez(lookPos, {fp.x, mouthY, 0});  // fish -> food
        // For food on the left, straight ahead is 180 degrees, so that is taken off first: a
        // heading of 170 gives a tilt of -10. The limit of 20 degrees keeps the fish from standing
        // on its head for food right below it.
        const float tilt = right ? std::clamp(heading, -20.0f, 20.0f)
                                 : std::clamp(Wrap180(heading - 180), -20.0f, 20.0f);
        tr.set_rotation(tilt);
        fish->isMoveTargetEat = true;
    }
}

// Makes one step towards the food. If the food has gone or is being destroyed, the fish returns to
// swimming and its random turns, which TiddleGoEatFood had cancelled.
void ItemCtr::MoveTargetEat() {
    if (!targetTrans || !targetChild || targetTrans->destroying()) {
        isMoveTargetEat = false;
        isSwimming = true;
        invoke_repeating("TiddleRoteSwim", 2, 4);
        return;
    }
    auto& tr = game_object().transform();
    const Vec3 goal = targetChild->transform().position() + mouseOffset;
    Vec3 p = tr.position();
    // Each call closes a fixed share of the gap, so the fish slows down as it arrives: at 0.1 with
    // 2 units left it moves 0.2.
    p = p + (goal - p) * moveTargetSpeed;
    tr.set_position(p);
    if (Vec2::distance({p.x, p.y}, {goal.x, goal.y}) < kBiteDistance) {
        // Cleared before the routine starts, so that a further call cannot begin the same meal
        // twice.
        isMoveTargetEat = false;
        start_routine(TiddleMoveTarget(targetTrans));
    }
}

engine::Routine ItemCtr::TiddleMoveTarget(engine::Ref<GameObject> target) {
    isMoveTargetEat = false;
    auto* food = target ? target->get_component<ItemCtr>() : nullptr;
    GameObject* look = food ? food->m_childTrans.get() : nullptr;
    // Food that has already shrunk below a tenth has been eaten by another fish; this one swims on
    // without a meal.
    if (!food || !look || std::abs(look->transform().local_scale().x) < 0.1f) {
        isSwimming = true;
        invoke_repeating("TiddleRoteSwim", 2, 4);
        co_return;
    }
    App::MgrAudio().Play("6_eat_party", false, 1, 1);
    // Several fish may reach the same food. Only the first freezes it and starts the shrinking;
    // the others find the tween running and just play their eating clip.
    if (!Tweens::is_tweening(look)) {
        if (food->m_rigi) food->m_rigi->set_constraints(engine::Constraints::freeze_all);
        if (food->eatPar) food->eatPar->play();
        Tweens::scale_to(look, {0, 0, 1}, 2);
    }
    if (m_skeletAnim) {
        m_skeletAnim->set_animation(0, eatName, false);
        m_skeletAnim->add_animation(0, idleAnim, true);
    }
    if (FirstMember() == static_cast<int>(eatType::acalph) && m_mouseTrans)
        Tweens::move(&food->game_object(), m_mouseTrans->transform().position() - food->mouseOffset,
                     0.5f);
    co_await engine::wait_seconds(2);
    // The wait is as long as the shrinking. The food may have vanished during it, so it is looked
    // up again before being marked.
    if (target) {
        if (auto* f = target->get_component<ItemCtr>()) f->set_DragType(DragType::destroy);
    }
    isSwimming = true;
    invoke_repeating("TiddleRoteSwim", 2, 4);
}

// Contact may be reported many times during one touch; isEatFood keeps a second meal from
// starting. Food still held by the finger is not taken, and a coral counts as food only when let
// go, not yet landed and with a specialLayer other than 0.
void ItemCtr::OnMouthStay(engine::Collider& other) {
    if (_kindType != kindType::coral && _kindType != kindType::lunker) return;
    if (_dragType != DragType::onPlane || isEatFood) return;
    GameObject& o = other.game_object();
    if (!o.compare_tag("Mouse") && !o.compare_tag("Coral")) return;
    auto* item = o.get_component<ItemCtr>();
    if (!item || item == this || item->isPressDown) return;
    const bool edible = item->_kindType == kindType::food ||
                        (item->_kindType == kindType::coral &&
                         item->_dragType == DragType::onSceneDraging && item->specialLayer != 0);
    if (!edible || !Eats(item->FirstMember())) return;
    start_routine(TiddleEatMeat(engine::Ref<ItemCtr>(item)));
}

engine::Routine ItemCtr::TiddleEatMeat(engine::Ref<ItemCtr> item) {
    if (!item ||
        (item->_dragType != DragType::onSceneDraging && item->_dragType != DragType::onPlane))
        co_return;
    isEatFood = true;
    GameObject* self = &game_object();
    const bool walker = _fishSwimType == fishSwimType::dropPlaneMove;
    // The new state comes first, because it is what keeps a second eater from taking the same
    // item. Collider and body are then shut off, so that physics does not work against the tweens
    // below.
    item->set_DragType(DragType::destroy);
    item->StopRoutine(item->screneCoroutine);
    if (item->m_coll) item->m_coll->set_enabled(false);
    if (item->m_rigi) item->m_rigi->set_constraints(engine::Constraints::freeze_all);
    if (item->m_sprite) item->m_sprite->set_sorting_order(walker ? -501 : -200);
    if (walker && item->eatPar) item->eatPar->set_sorting_order(-502);
    // Remembered so that a fish that was standing still before the meal does not start swimming
    // after it.
    wasSwimmingBeforeMeal_ = isSwimming;
    isSwimming = false;

    GameObject* itemObj = &item->game_object();
    GameObject* look = item->m_childTrans.get();
    const Vec3 eaterPos = self->transform().position();
    const Vec3 itemPos = itemObj->transform().position();
    const Vec3 lookPos = look ? look->transform().position() : itemPos;
    mouseOffset.x = eaterPos.x > itemPos.x ? std::abs(mouseOffset.x) : -std::abs(mouseOffset.x);
    // A standing or slow eater must still finish: the swallow lasts at most 2 s.
    const float t = std::min(
        std::abs(lookPos.x + mouseOffset.x - eaterPos.x) / std::max(std::abs(swimSpeed), 0.1f),
        2.0f);
    const Vec3 mouth = m_mouseTrans ? m_mouseTrans->transform().position() : eaterPos;
    const float sx = self->transform().local_scale().x;
    // The food is in front when it lies on the side the x scale points to. Only a big fish facing
    // its food swims over to it; in the other cases the food travels to the mouth.
    const bool inFront = (sx > 0 && lookPos.x > mouth.x) || (sx < 0 && lookPos.x < mouth.x);
    if (inFront && _kindType == kindType::lunker) {
        Tweens::move(self, {lookPos.x + mouseOffset.x, eaterPos.y, eaterPos.z}, t)
            .ease(engine::Ease::OutQuad);
        // The visible child may sit away from the item's root, so that gap is added: with the
        // mouth at y 1 and the root 0.3 above the child, the root goes to 1.3.
        Tweens::move(itemObj, {itemPos.x, mouth.y + (itemPos.y - lookPos.y), 0}, t);
    } else {
        // Corals stay rooted: the food comes to their mouth.
        Tweens::move(itemObj, mouth + (itemPos - lookPos), t);
    }
    if (look) Tweens::scale_to(look, {0, 0, 1}, 1);
    if (item->m_skeletAnim) {
        GameObject* anim = &item->m_skeletAnim->game_object();
        Tweens::scale_to(anim, {0, 0, 1}, 1);
        item->m_skeletAnim->sorting_order = -100;
        Tweens::move_local(anim, {0, anim->transform().local_scale().y, 0}, t);
    }
    if (m_skeletAnim) {
        m_skeletAnim->set_animation(0, eatName, false);
        if (!happyName.empty()) m_skeletAnim->add_animation(0, happyName, false);
        m_skeletAnim->add_animation(0, idleAnim, true);
    }
    if (_kindType == kindType::lunker && (m_currentId == 2 || m_currentId == 14))
        App::MgrData().PlayAdudio("6_dol_circle", false, 1, 1);
    co_await engine::wait_seconds(t);
    // The item may be gone after the wait, so it is tested again before each use.
    if (item && item->eatPar) {
        item->eatPar->game_object().transform().set_local_scale({sx, 1, 1});
        item->eatPar->play();
    }
    if (item) App::MgrAudio().Play("6_eat_meat", false, 1, 1);
    co_await engine::wait_seconds(happyTime + 0.5f);
    // Swimming resumes only after the happy clip's time and a further half second; clearing
    // isEatFood last makes the eater ready for its next meal.
    isSwimming = wasSwimmingBeforeMeal_;
    isEatFood = false;
}

}  // namespace dinosea
