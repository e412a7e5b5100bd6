// Tank items while they are dragged, let go, fall and land.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturate.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "sandbox/DragCameraMove.h"
#include "sandbox/ItemCtr.h"
#include "sandbox/SandFinger.h"
#include "sandbox/SandInitDate.h"
#include "sandbox/TankGeometry.h"

namespace dinosea {

using engine::GameObject;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {

// The fade starts from the alpha at the time of this call and ends at 0. The colour is read again
// on every step so that only its alpha changes, and the reference is tested again because the
// renderer may be gone before the tween ends.
void FadeRenderer(engine::Ref<engine::SpriteRenderer> renderer, float delay, float duration) {
    if (!renderer) return;
    const float start = renderer->color().a;
    Tweens::value(
        start, 0, duration,
        [renderer](float a) {
            if (!renderer) return;
            auto c = renderer->color();
            c.a = a;
            renderer->set_color(c);
        },
        &renderer->game_object())
        .delay(delay);
}

}  // namespace

void ItemCtr::TankPickUp() {
    App::MgrAudio().Play("6_waterclick", false, 1, 1);
    fingerStartPos = GetFingerWorldPos();
    Vec3 p = game_object().transform().position();
    // Keeps the grip point: DragStep subtracts this offset, so the item does not jump to centre
    // itself under the finger. A finger at (3, 2) on an item at (2.5, 1.5) stores (0.5, 0.5);
    // moving the finger to (4, 2) then aims the item at (3.5, 1.5).
    fingeroffset = fingerStartPos - Vec2{p.x, p.y};
    SetLooksOrder(1);
    if (cameraDrag) cameraDrag->DragItemMoveMargin(this);
    set_DragType(DragType::onSceneDraging);
    // OnPlane starts these repeating calls when a fish lands; left running, they would go on
    // firing on a fish that is being held.
    cancel_invoke("FreeMove");
    cancel_invoke("TiddleRoteSwim");
}

void ItemCtr::DragStep() {
    fingerWordPos = GetFingerWorldPos();
    if (SandFinger::Count() > 1) return;
    targetPos = fingerWordPos - fingeroffset;
    if (IsCoralLike()) AdsorbPlane();
    Vec3 p = game_object().transform().position();
    // The item covers this share of the remaining way in one frame: dragSpeed 15 at 1/60 s gives
    // 0.25. A slow frame of 0.1 s would give 1.5 and overshoot the target, hence the limit of 1.
    const float k = std::clamp(dragSpeed * engine::Time::delta(), 0.0f, 1.0f);
    game_object().transform().set_position(
        {p.x + (targetPos.x - p.x) * k, p.y + (targetPos.y - p.y) * k, 0});
}

void ItemCtr::AdsorbPlane() {
    const float x = game_object().transform().position().x;
    // The lookup takes the item's present x but the finger's y, and only the target's y is
    // replaced, so the item still follows the finger sideways. Without a result the target stays
    // as DragStep set it.
    if (auto y = TankGeometry::AdsorbY(fingerWordPos.y, x, isArchiitecture)) targetPos.y = *y;
}

void ItemCtr::ReleaseInTank() {
    isPressDown = false;
    App::MgrAudio().Play("6_release", false, 1, 1);
    GameObject* self = &game_object();
    const Vec3 p = self->transform().position();
    if (IsFish()) {
        if (m_skeletAnim) m_skeletAnim->sorting_order = lastOderSort;
        if (p.y < TankGeometry::kFishDestroyY) {
            set_DragType(DragType::destroy);
            Tweens::move(self, {p.x, p.y - 3, 0}, 1);
            Tweens::scale_to(self, {0.2f, 0.2f, 1}, 1);
            GameObject::destroy(self, 1);
        } else if (_fishSwimType == fishSwimType::horizontalSwim) {
            isSwimming = true;
            set_DragType(isDestroy ? DragType::destroy : DragType::onPlane);
        } else if (m_rigi) {
            // A fish that rests or walks on the floor keeps the onSceneDraging state here. With
            // only the rotation frozen the body can fall, and FloorContact switches it to onPlane
            // once y is -1 or lower.
            m_rigi->set_constraints(engine::Constraints::freeze_rotation);
        }
    } else if (_kindType == kindType::food) {
        if (p.y < TankGeometry::kItemDestroyY) {
            set_DragType(DragType::destroy);
            FadeRenderer(m_sprite, 0.1f, 1);
        } else {
            if (m_rigi) {
                m_rigi->set_constraints(engine::Constraints::freeze_rotation);
                m_rigi->set_velocity({0, -0.1f});
                m_rigi->set_mass(0.5f);
            }
            set_DragType(DragType::onPlane);
            if (m_skeletAnim) {
                if (m_sprite) m_sprite->set_enabled(false);
                m_skeletAnim->game_object().set_active(true);
                m_skeletAnim->set_animation(0, "idle", true);
            }
            TiddleGoEatFood();
        }
    } else {
        // Corals and decorations are freed to fall and stay in onSceneDraging, the state
        // FloorContact needs to land them, unless they are already too low or DropDestory finds
        // them too close to others.
        if (m_rigi) m_rigi->set_constraints(engine::Constraints::freeze_rotation);
        if (p.y < TankGeometry::kItemDestroyY)
            set_DragType(DragType::destroy);
        else
            DropDestory();
    }
    // Let go while already inside a floor or ledge zone: no new touch would come, so the item
    // would fall out of the zone's bottom; it lands at once instead.
    if (zonesTouched_ > 0) FloorContact();
    if (cameraDrag) cameraDrag->UnDragItemMove(this);
}

void ItemCtr::FloorContact() {
    // Cleared ahead of the early returns, so only a coral or decoration outside its landing band
    // leaves this method with the flag set.
    fallingToBand_ = false;
    if (isPressDown) return;
    GameObject* self = &game_object();
    const Vec3 p = self->transform().position();
    if (_kindType == kindType::food) {
        if (_dragType != DragType::onPlane || p.y > -1) return;
        if (m_rigi) m_rigi->set_constraints(engine::Constraints::freeze_all);
        if (m_coll) m_coll->set_enabled(false);
        if (m_skeletAnim) m_skeletAnim->game_object().set_active(false);
        if (m_sprite) m_sprite->set_enabled(true);
        FadeRenderer(m_sprite, 1, 1);
        set_DragType(DragType::destroy);
        return;
    }
    if (_dragType != DragType::onSceneDraging) return;
    if (IsCoralLike()) {
        if (isArchiitecture && p.y > -1) return;
        // A zone's edge reaches past its landing band (just beyond a ledge's end, or above the
        // band's top): no snap there, so the item falls on, and lands as soon as it is inside
        // a band, on this zone or on the one below.
        fallingToBand_ = !TankGeometry::DropPlaneY({p.x, p.y}, false).onBand;
        if (fallingToBand_) return;
        // Half the impact speed, taken before the landing freezes the body. A fall at 6 units per
        // second gives 3, which SettleIntoCrevice turns into a waiting time and DropPlaneAnim into
        // the strength of the bounce.
        vy = std::abs(m_rigi ? m_rigi->velocity().y : 0) * 0.5f;
        if (isCrevice)
            start_routine(SettleIntoCrevice());
        else
            set_DragType(DragType::onPlane);
        return;
    }
    if (IsFloorFish() && p.y <= -1) set_DragType(DragType::onPlane);
}

// The wait gets shorter as the impact gets faster: vy 3 gives 0.3 / 6 = 0.05 s, while vy 0 is
// raised to 0.1 and gives 1.5 s, which also keeps the division away from zero.
engine::Routine ItemCtr::SettleIntoCrevice() {
    // A coral that hits the floor without speed still settles; one caught meanwhile does not.
    const double until = engine::Time::now() + 0.3f / (2 * std::max(vy, 0.1f));
    const float touchedAt = game_object().transform().position().y;
    while (engine::Time::now() < until) {
        co_await engine::next_frame();
        // It settles into the sand or the ledge, not through it.
        if (m_rigi && game_object().transform().position().y < touchedAt - 0.3f)
            m_rigi->set_constraints(engine::Constraints::freeze_all);
    }
    // The item may have been picked up or sent away during the wait. A held item is in
    // onSceneDraging too, so isPressDown has to be tested as well.
    if (_dragType == DragType::onSceneDraging && !isPressDown) set_DragType(DragType::onPlane);
}

// Sends away a released coral, decoration or floor fish that is still in onSceneDraging at y = -3
// or lower. Higher up nothing happens, so an item that slips past a ledge can fall on towards the
// floor.
void ItemCtr::FallThrough() {
    if (isPressDown || _dragType != DragType::onSceneDraging) return;
    if (game_object().transform().position().y > -3) return;
    if (IsCoralLike() || IsFloorFish()) set_DragType(DragType::destroy);
}

engine::Routine ItemCtr::OnPlane() {
    co_await engine::next_physics_step();
    GameObject* self = &game_object();
    const bool sounds = _SandInitData && _SandInitData->isOpenDownAudio;
    switch (_kindType) {
        case kindType::coral: {
            if (sounds) App::MgrAudio().Play("6_down", false, 1, 1);
            if (m_rigi) m_rigi->set_velocity({0, 0});
            DropPlaneY();
            // A coral bounces on its first landing only. Setting the flag also stops the
            // DropDestory call at the end of this routine from raising maxOderLayer after the
            // drawing order below has been worked out from it.
            if (!isAgainScene) {
                dropCoroutine = start_routine(DropPlaneAnim(vy));
                isAgainScene = true;
            }
            // With maxOderLayer 3 and specialLayer 10 the order is -487. A restored maxOderLayer
            // comes from the save, so the sums stop at the integer limits instead of overflowing.
            lastOderSort =
                engine::saturating_add(engine::saturating_add(maxOderLayer, specialLayer), -500);
            if (m_skeletAnim) m_skeletAnim->sorting_order = lastOderSort;
            break;
        }
        case kindType::tiddler:
        case kindType::lunker: {
            if (_fishSwimType == fishSwimType::dropPlaneMove) {
                if (m_rigi) m_rigi->set_velocity({0, 0});
                invoke_repeating("FreeMove", 2, 4);
                DropPlaneY();
            } else {
                if (m_rigi) m_rigi->set_constraints(engine::Constraints::freeze_all);
                if (_kindType == kindType::tiddler) invoke_repeating("TiddleRoteSwim", 3, 5);
            }
            if (!isAgainScene) {
                isAgainScene = true;
                float size = 1;
                if (_kindType == kindType::lunker) {
                    // The random size is drawn once, on the first landing, and slows the fish in
                    // proportion: size 0.75 turns a swimSpeed of 2 into 1.5. Repeating this on
                    // later landings would reduce swimSpeed further each time.
                    size = engine::Random::global().range(0.5f, 1.0f);
                    self->transform().set_local_scale({size, size, 1});
                    swimSpeed *= size;
                }
                ShowAnimatedLook(true);
                if (m_skeletAnim) {
                    m_skeletAnim->set_animation(0, "xiao", false);
                    m_skeletAnim->add_animation(0, idleAnim, true);
                    m_skeletAnim->sorting_order = lastOderSort;
                }
                if (lunkerBoxSize.x != 0 || lunkerBoxSize.y != 0)
                    if (auto* box = self->get_component<engine::BoxCollider>())
                        box->set_size(lunkerBoxSize);
                if (tiddleSize != 0) {
                    StopRoutine(screneCoroutine);
                    // The big fish's drawn size is kept on top of the template's size.
                    const float s = tiddleSize * size;
                    const float sx = self->transform().local_scale().x < 0 ? -s : s;
                    Tweens::scale_to(self, {sx, s, 1}, 0.2f);
                }
                // The 0.3 s wait in TakeMouthOffset outlasts the 0.2 s scaling above, so the
                // offset is measured at the final size.
                if (m_mouseTrans) start_routine(TakeMouthOffset());
                if (_fishSwimType == fishSwimType::horizontalSwim)
                    invoke_repeating("SwimAnimRedom", 2, 4);
            }
            break;
        }
        case kindType::decoration: {
            if (sounds) App::MgrAudio().Play("6_down", false, 1, 1);
            DropPlaneY();
            if (m_skeletAnim) {
                if (!isAgainScene) {
                    dropCoroutine = start_routine(DropPlaneAnim(vy));
                    isAgainScene = true;
                }
                m_skeletAnim->sorting_order = engine::saturating_add(maxOderLayer, -400);
            } else {
                dropCoroutine = start_routine(DropPlaneAnim(vy));
            }
            lastOderSort = engine::saturating_add(maxOderLayer, -400);
            if (m_sprite) m_sprite->set_sorting_order(lastOderSort);
            break;
        }
        case kindType::food: {
            self->transform().set_local_scale({0.5f, 0.5f, 1});
            SetLooksOrder(-285);
            if (self->child_count() > 2)
                if (auto* fx = self->child(2)->get_component<engine::ParticleSystem>()) fx->play();
            break;
        }
    }
    DropDestory();
}

engine::Routine ItemCtr::TakeMouthOffset() {
    co_await engine::wait_seconds(0.3f);
    if (m_mouseTrans)
        mouseOffset = game_object().transform().position() - m_mouseTrans->transform().position();
}

void ItemCtr::DropPlaneY() {
    GameObject* self = &game_object();
    Vec3 p = self->transform().position();
    const bool forceFloor =
        _kindType == kindType::lunker || (_kindType == kindType::tiddler && isArchiitecture);
    auto snap = TankGeometry::DropPlaneY({p.x, p.y}, forceFloor);
    if (snap.onBand && m_rigi) m_rigi->set_constraints(engine::Constraints::freeze_all);
    if (!snap.onBand && (IsCoralLike() || IsFloorFish())) {
        // Outside every landing band gravity would carry it away for ever: it stays put.
        if (m_rigi) m_rigi->set_constraints(engine::Constraints::freeze_all);
        engine::Log::warning("ItemCtr: " + self->name() +
                             " came to rest outside the floor and "
                             "ledges and stays where it is");
    }
    self->transform().set_position({snap.position.x, snap.position.y, 0});
}

engine::Routine ItemCtr::DropPlaneAnim(float velocityY) {
    if (tiddleSize == 0) tiddleSize = 1;
    const float s = tiddleSize;
    GameObject* self = &game_object();
    if (downPar) {
        downPar->game_object().transform().set_position(self->transform().position());
        downPar->play();
    }
    if (_SandInitData && _SandInitData->isOpenDownAudio)
        App::MgrAudio().Play("6_bubble_down", false, 1, 1);
    // Strength of the squash: a velocityY of 20 gives 0.2, and 10 or less gives the minimum of
    // 0.1. At size 1 and strength 0.1 the steps are 1.1 x 0.9, 0.96 x 1.04, 1.01 x 0.99 and last 1
    // x 1.
    const float v = std::clamp(velocityY * 0.01f, 0.1f, 0.35f);
    struct Step {
        float x, y, t;
        engine::Ease ease;
    };
    const Step steps[] = {{s + v, s - v, 0.05f, engine::Ease::OutQuad},
                          {s - 0.4f * v, s + 0.4f * v, 0.15f, engine::Ease::InOutQuad},
                          {s + 0.1f * v, s - 0.1f * v, 0.1f, engine::kDefaultEase},
                          {s, s, 0.1f, engine::kDefaultEase}};
    // Each wait is as long as its tween, so the four follow one another instead of pulling at the
    // scale together; the whole bounce takes 0.4 s.
    for (const Step& st : steps) {
        Tweens::scale_to(self, {st.x, st.y, 1}, st.t).ease(st.ease);
        co_await engine::wait_seconds(st.t);
    }
    if (m_skeletAnim) {
        ShowAnimatedLook(true);
        m_skeletAnim->set_animation(0, "xiao", false);
        m_skeletAnim->add_animation(0, "idle", true);
    }
}

void ItemCtr::DropDestory() {
    if (_dragType == DragType::destroy) return;
    // Items that are gone first, so that they are not counted.
    std::erase_if(triggerList, [](const auto& r) { return !r || r->destroying(); });
    // A restored tank keeps every saved item, however they touch.
    const bool mayDestroy = !isRestoring;
    // Five or more touching items count as a crowd. The method returns here even when nothing may
    // be destroyed, so a crowded item in a tank being restored keeps its saved maxOderLayer.
    if (triggerList.size() >= 5) {
        if (mayDestroy) set_DragType(DragType::destroy);
        return;
    }
    const float x = game_object().transform().position().x;
    for (const auto& r : triggerList) {
        auto* other = r->get_component<ItemCtr>();
        if (!other) continue;
        // A new item goes one layer above the highest neighbour looked at: starting at 0 beside
        // layers 2 and 4 it becomes 3, then 5. Once isAgainScene is set, the layer no longer
        // changes here.
        if (!isAgainScene && other->maxOderLayer >= maxOderLayer)
            maxOderLayer = engine::saturating_add(other->maxOderLayer, 1);
        if (std::abs(x - r->transform().position().x) < 0.4f &&
            other->_dragType != DragType::onPlatform && mayDestroy) {
            set_DragType(DragType::destroy);
            return;
        }
    }
}

}  // namespace dinosea
