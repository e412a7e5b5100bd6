/*
 * Drives one sandbox item from the looping strip into the tank and out again. Set-up finds its
 * looks, mouth and helpers and links it to its neighbours in the strip. After that _dragType and
 * isPressDown decide what each frame does: wrap around the strip, follow the finger, or fall, swim
 * and eat. Pulling an item far enough up turns it into a tank item and leaves a copy in its slot,
 * so the strip stays full. Presses come through the TapListener, while trigger events report floor
 * zones and touching corals.
 */
#include "sandbox/ItemCtr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"
#include "sandbox/DragCameraMove.h"
#include "sandbox/DragLoopList.h"
#include "sandbox/SandFinger.h"
#include "sandbox/SandInitDate.h"

namespace dinosea {

using engine::GameObject;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {

// How far the finger must rise above the press point, in world units, before a strip item comes
// loose.
constexpr float kPullOutHeight = 2.5f;

engine::ParticleSystem* FirstParticles(GameObject& root) {
    auto all = root.get_components_in_children<engine::ParticleSystem>(true);
    return all.empty() ? nullptr : all.front();
}

}  // namespace

void ItemCtr::set_EatType(int mask) {
    _eatType = mask;
    selectEatType.clear();
    // Unpacks the mask into bit numbers, so Eats can search for a member directly. A mask of 5
    // gives 0 and 2, if both lie within the enum; bits above grains are dropped.
    for (int v = 0; v <= static_cast<int>(eatType::grains); ++v)
        if (mask & (1 << v)) selectEatType.push_back(v);
}

bool ItemCtr::Eats(int firstMember) const {
    if (firstMember < 0) return false;
    return std::find(selectEatType.begin(), selectEatType.end(), firstMember) !=
           selectEatType.end();
}

Vec2 ItemCtr::GetFingerWorldPos() const {
    return SandFinger::WorldPos();
}

void ItemCtr::on_start() {
    InitClimpDate();
}

void ItemCtr::InitClimpDate() {
    GameObject& self = game_object();
    if (!_SandInitData) _SandInitData = GameObject::find_first_of_type<SandInitDate>();
    if (self.child_count() > 0) m_childTrans = self.child(0);
    m_rigi = self.get_component<engine::Body>();
    m_coll = self.get_component<engine::Collider>();
    if (m_childTrans) m_sprite = m_childTrans->get_component<engine::SpriteRenderer>();
    if (m_sprite) m_sprite->set_sorting_order(100);
    moveTargetSpeed = engine::Random::global().range(8.0f, 9.0f) * 0.01f;

    engine::SkeletonAnimation* look = nullptr;
    // Food keeps its skeleton one level deeper, under the first child; the other kinds have it on
    // their second child. ShowAnimatedLook relies on this layout.
    if (_kindType != kindType::food && self.child_count() > 1)
        look = self.child(1)->get_component<engine::SkeletonAnimation>();
    else if (_kindType == kindType::food && m_childTrans && m_childTrans->child_count() > 0)
        look = m_childTrans->child(0)->get_component<engine::SkeletonAnimation>();
    m_skeletAnim = look;
    // An item that hasn't yet taken its animated look shows just the plain sprite.
    if (look && !isAgainScene) look->game_object().set_active(false);

    // The third child is a mouth only for corals and fish. Food may also have a third child, but
    // EnterDestroy treats that one as a particle effect.
    if (self.child_count() >= 3 && (_kindType == kindType::coral || IsFish())) {
        m_mouseTrans = self.child(2);
        m_mouseTrans->set_layer(16);
        Collider2DEvent::Get(m_mouseTrans.get())
            ->Event_TriggerStay2D.Add(
                this, [this](GameObject*, engine::Collider& other) { OnMouthStay(other); });
    }
    if (_kindType == kindType::coral || _kindType == kindType::food) eatPar = FirstParticles(self);

    if (GameObject* strip = GameObject::find_with_tag("SliderLoopList"))
        platformDrag = strip->get_component<DragLoopList>();
    camera_ = engine::Camera::main();
    if (engine::Camera* camera = camera_.get()) {
        cameraDrag = camera->game_object().get_component_in_children<DragCameraMove>(true);
        downPar = FirstParticles(camera->game_object());
    }
    // Without a camera pan the half width falls back to 8.9, which makes the area 17.8 + 18 = 35.8
    // wide.
    swimArea = (cameraDrag ? cameraDrag->climpHalfX : 8.9f) * 2 + 18;
    platformOffsetY = 0;
    Vec3 local = self.transform().local_position();
    // The item's starting place in the row, which BirthNewItem later gives to the copy whatever
    // wrapping has done to this item since.
    InitPos = {local.x, local.y};
    // The registry writes _eatType directly, without the setter, so selectEatType has to be built
    // here.
    set_EatType(_eatType);
    if (_dragType == DragType::onPlatform) showCoroutine = start_routine(ShowAnim());

    // Copies skip this block: BirthNewItem has already handed them their slot, neighbours and
    // limit, and their place among the children need not match that slot.
    if (!isIinitArrayId && self.parent()) {
        GameObject* container = self.parent();
        m_parent = container;
        const int n = static_cast<int>(container->child_count());
        // Ten small items give 10 * 1.6 + 6.4 = 22.4. With a half view of 8.9 the gap-free
        // distance is 32 - 8.9 - 3.2 = 19.9, so 19.9 is used.
        climpPosX = static_cast<float>(n) * 3.2f * 0.5f + 6.4f;
        // On a wide screen that distance lets the row bunch up on one side and leave a gap on
        // the other; it is shortened to the longest that keeps both screen edges covered.
        const float factor = _kindType == kindType::lunker ? 1.5f : 1.0f;
        const float spacing = 3.2f * factor;
        const float half = cameraDrag ? cameraDrag->climpHalfX : 8.9f;
        const float gapFree = (static_cast<float>(n) * spacing - half - spacing) / factor;
        // A row too short to cover the view keeps the longer distance. Six small items give 7.1,
        // below the required 10.5, so climpPosX stays at 16.
        if (gapFree > (half + spacing / 2) / factor) climpPosX = std::min(climpPosX, gapFree);
        boardList->clear();
        for (GameObject* c : container->children()) boardList->push_back(c);
        m_currentId = static_cast<int>(self.sibling_index());
        // The ends link to each other and make the row a ring: with five items, slot 0 has slot 4
        // on its left and slot 4 has slot 0 on its right.
        leftId = m_currentId == 0 ? n - 1 : m_currentId - 1;
        rightId = m_currentId == n - 1 ? 0 : m_currentId + 1;
    }

    engine::TapListener::get(self).on_press.add(this, [this](GameObject&, bool down) {
        // Input counts only while the scene root exists and has isControl set.
        if (!_SandInitData || !_SandInitData->isControl) return;
        if (down)
            OnPressDown();
        else
            OnPressUp();
    });
}

engine::Routine ItemCtr::ShowAnim() {
    if (_dragType != DragType::onPlatform) co_return;
    GameObject* self = &game_object();
    // Starts from nothing and overshoots a little on each side of full size, settling after 0.4
    // seconds. StripPress may stop it halfway.
    self->transform().set_local_scale({0, 0, 1});
    for (float s : {1.08f, 0.95f, 1.02f, 1.0f}) {
        Tweens::scale_to(self, {s, s, 1}, 0.1f).ease(engine::Ease::InOutQuad);
        co_await engine::wait_seconds(0.1f);
    }
}

engine::Routine ItemCtr::DragSceneRecover() {
    GameObject* self = &game_object();
    const Vec2 steps[] = {{1, 1}, {1.06f, 0.93f}, {0.97f, 1.03f}, {1, 1}};
    for (Vec2 s : steps) {
        Tweens::scale_to(self, {s.x, s.y, 1}, 0.12f).ease(engine::Ease::InOutQuad);
        co_await engine::wait_seconds(0.12f);
    }
    Tweens::kill(self);
}

engine::Routine ItemCtr::RecoverAnim(float s) {
    GameObject* self = &game_object();
    // The sign of s picks the direction of the wobble: 1 starts wide and low at 1.06 by 0.94, -1
    // starts narrow and tall at 0.94 by 1.06. Both end at full size.
    const Vec2 steps[] = {{1 + 0.06f * s, 1 - 0.06f * s}, {1 - 0.01f * s, 1 + 0.01f * s}, {1, 1}};
    for (Vec2 v : steps) {
        Tweens::scale_to(self, {v.x, v.y, 1}, 0.15f).ease(engine::Ease::InOutQuad);
        co_await engine::wait_seconds(0.15f);
    }
}

engine::Routine ItemCtr::GradualDes() {
    GameObject* self = &game_object();
    Tweens::scale_to(self, {0, 0, 1}, 2);
    float alpha = 1;
    while (alpha > 0) {
        co_await engine::wait_seconds(0.1f);
        // Twenty steps of 0.05, one every 0.1 seconds, fade the skeleton in about the 2 seconds
        // the shrinking takes. The clamp below catches rounding that ends just under zero.
        alpha -= 0.05f;
        if (m_skeletAnim) m_skeletAnim->color = {1, 1, 1, std::max(alpha, 0.0f)};
    }
    GameObject::destroy(self, 0.1f);
}

void ItemCtr::StopRoutine(engine::RoutineHandle& handle) {
    if (handle.running()) stop_routine(handle);
    handle = {};
}

void ItemCtr::ShowAnimatedLook(bool show) {
    if (m_skeletAnim) m_skeletAnim->game_object().set_active(show);
    // Food's first child must stay active because its skeleton hangs below it; for other kinds the
    // sprite and the skeleton take turns.
    if (m_childTrans && _kindType != kindType::food) m_childTrans->set_active(!show);
}

void ItemCtr::SetLooksOrder(int order) {
    if (m_skeletAnim) m_skeletAnim->sorting_order = order;
    if (m_sprite) m_sprite->set_sorting_order(order);
}

void ItemCtr::SetChildrenLayer() {
    // Tank items and their looks live on layer 0; the mouth keeps its own layer.
    game_object().set_layer(0);
    for (GameObject* c : game_object().children()) c->set_layer(0);
    // This has to follow the loop, which also resets the mouth when it is a direct child.
    if (m_mouseTrans) m_mouseTrans->set_layer(16);
}

void ItemCtr::TakeAnimatedLook() {
    // Remembers that the look has been switched, so EnterDestroy doesn't play the opening clip a
    // second time.
    isAgainScene = true;
    ShowAnimatedLook(true);
    if (m_skeletAnim) {
        m_skeletAnim->set_animation(0, "xiao", false);
        m_skeletAnim->add_animation(0, idleAnim, true);
    }
}

void ItemCtr::set_DragType(DragType v) {
    // The effects of entering a state can end trigger pairs whose handlers ask for the same
    // state again; they run once.
    if (v == _dragType || (entering_ && *entering_ == v)) return;
    entering_ = v;
    if (v == DragType::destroy) EnterDestroy();
    if (v == DragType::onPlane) start_routine(OnPlane());
    if (v == DragType::onSceneDraging && _fishSwimType == fishSwimType::dropPlaneMove && m_coll)
        m_coll->set_trigger(true);
    // The field changes last, so anything the entry effects call still finds the previous state;
    // entering_ holds the new one until then.
    _dragType = v;
    entering_.reset();
}

// Takes the item off the scene root's list, then acts by kind. Corals, decorations and food are
// removed after two seconds and floor fish fade out, but a horizontalSwim fish isn't destroyed
// here: it starts swimming.
void ItemCtr::EnterDestroy() {
    isDestroy = true;
    // While this flag is set on_frame returns early, so a fish still marked as held would never
    // swim.
    isPressDown = false;
    if (cameraDrag) cameraDrag->UnDragItemMove(this);
    RemoveFromList();
    GameObject* self = &game_object();
    switch (_kindType) {
        case kindType::coral:
        case kindType::decoration:
            if (m_coll) m_coll->set_enabled(false);
            // A press freezes the body completely; this lets it move again, with its collider off,
            // until it is removed.
            if (m_rigi) m_rigi->set_constraints(engine::Constraints::freeze_rotation);
            GameObject::destroy(self, 2);
            break;
        case kindType::tiddler:
        case kindType::lunker:
            if (!isAgainScene && _fishSwimType == fishSwimType::horizontalSwim) TakeAnimatedLook();
            if (_fishSwimType == fishSwimType::horizontalSwim) {
                isSwimming = true;
                if (_kindType == kindType::tiddler && tiddleSize != 0) {
                    // The wobble after a pull-out ends at scale 1 and would overwrite tiddleSize
                    // if it kept running.
                    StopRoutine(screneCoroutine);
                    Tweens::scale_to(self, {tiddleSize, tiddleSize, 1}, 0.2f);
                }
                cancel_invoke("SwimAnimRedom");
                if (_kindType == kindType::lunker) cancel_invoke("TiddleRoteSwim");
            } else {
                // A fish on the floor fades away where it is, walking or resting.
                if (!isAgainScene) TakeAnimatedLook();
                cancel_invoke("FreeMove");
                isSwimming = false;
                start_routine(GradualDes());
            }
            break;
        case kindType::food:
            GameObject::destroy(self, 2);
            if (self->child_count() > 2)
                if (auto* fx = self->child(2)->get_component<engine::ParticleSystem>()) fx->stop();
            break;
    }
}

void ItemCtr::RemoveFromList() {
    if (_SandInitData) _SandInitData->Forget(*this);
}

void ItemCtr::on_frame() {
    if (_dragType == DragType::onPlatform) {
        // Wrapping goes on while the item is held, because the press may be scrolling the whole
        // strip.
        Carousel();
        if (isPressDown) StripHeld();
        return;
    }
    if (isPressDown) {
        if (_dragType == DragType::onSceneDraging) DragStep();
        return;
    }
    // The enter event comes once per zone, so an item still inside one has its contact tested
    // again every frame during this fall.
    if (fallingToBand_ && zonesTouched_ > 0) FloorContact();
    if (isSwimming) Swimming();
    if (isMoveTargetEat) MoveTargetEat();
}

void ItemCtr::Carousel() {
    if (!boardList || boardList->empty()) return;
    // Looking the camera up walks every component: it is kept from the set-up.
    if (!camera_) camera_ = engine::Camera::main();
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    const bool big = _kindType == kindType::lunker;
    // climpPosX was divided by 1.5 for the big kind during set-up, so it is multiplied back here;
    // the spacing grows from 3.2 to 4.8 in the same ratio.
    const float limit = big ? 1.5f * climpPosX : climpPosX;
    const float spacing = big ? 4.8f : 3.2f;
    Vec3 p = game_object().transform().position();
    const float d = p.x - camera->transform().position().x;
    auto entry = [&](int id) -> GameObject* {
        if (id < 0 || id >= static_cast<int>(boardList->size())) return nullptr;
        return (*boardList)[static_cast<std::size_t>(id)].get();
    };
    // An item leaving on the right goes to the left of its right-hand neighbour, which in the ring
    // is the leftmost item. With ten small items, one at 20 has that neighbour at -8.8 and lands
    // at -12. Placing it by the neighbour rather than by a fixed jump keeps the spacing even while
    // the strip moves.
    if (d > limit) {
        if (GameObject* right = entry(rightId))
            game_object().transform().set_position(
                {right->transform().position().x - spacing, p.y, p.z});
    } else if (d < -limit) {
        if (GameObject* left = entry(leftId))
            game_object().transform().set_position(
                {left->transform().position().x + spacing, p.y, p.z});
    }
}

void ItemCtr::OnPressDown() {
    // The recovery wobble would otherwise go on setting the scale while the finger stretches the
    // item.
    StopRoutine(recoverCoroutine);
    const bool placedFood = _kindType == kindType::food && _dragType != DragType::onPlatform;
    const int layer = game_object().layer();
    // Food can't be picked up again once it has left the strip, nor can an item on layer 10 or 16.
    if (placedFood || layer == 10 || layer == 16) return;
    Tweens::kill(&game_object());
    if (m_rigi) m_rigi->set_constraints(engine::Constraints::freeze_all);
    isPressDown = true;
    isSwimming = false;
    switch (_dragType) {
        case DragType::onPlane:
        // Swimming fish are in the destroy state, so it has to accept a press as well.
        case DragType::destroy:
            TankPickUp();
            break;
        case DragType::onSceneDraging:
            break;  // caught while falling: the drag goes on with the first grab offset
        case DragType::onPlatform:
            StripPress();
            break;
    }
}

void ItemCtr::StripPress() {
    App::MgrAudio().Play("6_click", false, 1, 1);
    if (showCoroutine.running()) {
        StopRoutine(showCoroutine);
        // Stopping the pop-in halfway could leave the item at a partial size.
        game_object().transform().set_local_scale({1, 1, 1});
    }
    const bool tutorial = _SandInitData && _SandInitData->isOpenTutorial;
    // During the tutorial the strip doesn't scroll under the finger; OnPressUp makes the same
    // test.
    if (!tutorial && platformDrag) platformDrag->StripPressDown();
    fingerStartPos = GetFingerWorldPos();
    Vec3 p = game_object().transform().position();
    fingeroffset = fingerStartPos - Vec2{p.x, p.y};
}

void ItemCtr::StripHeld() {
    platformOffsetY = GetFingerWorldPos().y - fingerStartPos.y;
    // Raising the finger by 2 makes the item 0.86 wide and 1.22 tall; lowering it by 2 makes it
    // 1.14 wide and 0.78 tall. The clamps stop the distortion on a long pull down.
    const float sx = std::clamp(1 - 0.07f * platformOffsetY, 0.8f, 1.2f);
    const float sy = std::clamp(1 + 0.11f * platformOffsetY, 0.7f, 1.3f);
    game_object().transform().set_local_scale({sx, sy, 1});
    if (platformOffsetY > kPullOutHeight) PullOut();
}

void ItemCtr::PullOut() {
    SandInitDate* root = _SandInitData.get();
    if (root && root->isOpenTutorial) root->EndTutorial();
    if (_kindType == kindType::food)
        game_object().transform().set_local_scale({0.5f, 0.5f, 1});
    else
        screneCoroutine = start_routine(DragSceneRecover());
    // The strip is let go here, since the finger now holds a tank item and its later release no
    // longer goes through the strip branch of OnPressUp.
    if (platformDrag) platformDrag->StripPressUp();
    // The copy is made while this item is still in the row, so the loop over the container's
    // children updates this item's table too.
    BirthNewItem();
    set_DragType(DragType::onSceneDraging);
    if (m_sprite) m_sprite->set_sorting_order(0);
    platformOffsetY = 0;
    game_object().set_parent(nullptr, true);
    SetChildrenLayer();
    if (cameraDrag) cameraDrag->DragItemMoveMargin(this);
    App::MgrAudio().Play("6_bolo", false, 1, 1);
}

void ItemCtr::BirthNewItem() {
    GameObject* container = m_parent.get();
    if (container) {
        GameObject* copy = GameObject::instantiate(game_object(), container);
        copy->set_name(game_object().name());
        copy->transform().set_local_position({InitPos.x, InitPos.y, 0});
        if (auto* c = copy->get_component<ItemCtr>()) {
            // These values stand in for the row set-up that isIinitArrayId makes the copy skip.
            c->m_parent = container;
            c->climpPosX = climpPosX;
            c->leftId = leftId;
            c->rightId = rightId;
            c->boardList = boardList;
            c->m_currentId = m_currentId;
            c->isAgainScene = false;
            // The source is under the finger at this moment, but its copy must start out released.
            c->isPressDown = false;
            c->isIinitArrayId = true;
            c->_dragType = DragType::onPlatform;
            c->triggerList.clear();
            c->isSwimming = false;
        }
        for (GameObject* c : container->children()) {
            auto* item = c->get_component<ItemCtr>();
            if (!item || !item->boardList) continue;
            auto& table = *item->boardList;
            // Neighbours position themselves by these tables, so each must point to the copy;
            // otherwise they would line up with the item now in the tank.
            if (m_currentId >= 0 && m_currentId < static_cast<int>(table.size()))
                table[static_cast<std::size_t>(m_currentId)] = copy;
        }
    }
    RegisterWithTank();
}

void ItemCtr::OnPressUp() {
    // Ignores the release of a press that OnPressDown turned away.
    if (!isPressDown) return;
    if (_dragType == DragType::onPlatform) {
        isPressDown = false;
        engine::Log::info("mouse up");
        // An item stretched upwards springs back wide first, a squashed one tall first. An offset
        // of exactly 0 counts as squashed.
        recoverCoroutine = start_routine(RecoverAnim(platformOffsetY > 0 ? 1.0f : -1.0f));
        const bool tutorial = _SandInitData && _SandInitData->isOpenTutorial;
        if (!tutorial && platformDrag) platformDrag->StripPressUp();
        return;
    }
    if (_dragType == DragType::onSceneDraging) ReleaseInTank();
}

void ItemCtr::on_trigger_enter(engine::Collider& other) {
    GameObject& o = other.game_object();
    if (o.layer() == 10) {
        // Zones may overlap, so they are counted rather than flagged. A held item is counted too,
        // but its contact is left until it is let go.
        ++zonesTouched_;
        if (!isPressDown) FloorContact();
        return;
    }
    if (o.compare_tag("Coral") && game_object().compare_tag("Coral") &&
        o.get_component<ItemCtr>()) {
        // A coral is listed once, even if its colliders cause several enter events.
        if (std::find(triggerList.begin(), triggerList.end(), engine::Ref<GameObject>(&o)) ==
            triggerList.end())
            triggerList.emplace_back(&o);
        // Applies to a coral that is falling after its release; one still under the finger just
        // collects its neighbours in triggerList.
        if (_dragType == DragType::onSceneDraging && !isPressDown) DropDestory();
    }
}

void ItemCtr::on_trigger_exit(engine::Collider& other) {
    GameObject& o = other.game_object();
    if (o.layer() == 10) {
        // Never drops below zero, even when an exit arrives without a counted entry.
        zonesTouched_ = std::max(0, zonesTouched_ - 1);
        FallThrough();
        return;
    }
    if (o.compare_tag("Coral"))
        std::erase_if(triggerList, [&](const auto& r) { return !r || r.get() == &o; });
}

ENGINE_ENUM(ItemKind, {"coral", ItemKind::coral}, {"tiddler", ItemKind::tiddler},
            {"lunker", ItemKind::lunker}, {"decoration", ItemKind::decoration},
            {"food", ItemKind::food});
ENGINE_ENUM(ItemDragType, {"onPlatform", ItemDragType::onPlatform},
            {"onSceneDraging", ItemDragType::onSceneDraging}, {"onPlane", ItemDragType::onPlane},
            {"destroy", ItemDragType::destroy});
ENGINE_ENUM(ItemSwimType, {"horizontalSwim", ItemSwimType::horizontalSwim},
            {"dropPlaneIdle", ItemSwimType::dropPlaneIdle},
            {"dropPlaneMove", ItemSwimType::dropPlaneMove});

ENGINE_COMPONENT(ItemCtr) {
    t.field("lunkerBoxSize", &ItemCtr::lunkerBoxSize);
    t.field("m_currentId", &ItemCtr::m_currentId);
    t.field("isIinitArrayId", &ItemCtr::isIinitArrayId);
    t.field("isCrevice", &ItemCtr::isCrevice);
    t.field("isArchiitecture", &ItemCtr::isArchiitecture);
    t.field("isUpSwimTiddele", &ItemCtr::isUpSwimTiddele);
    t.field("tiddleSize", &ItemCtr::tiddleSize);
    t.field("specialLayer", &ItemCtr::specialLayer);
    t.field("_SandInitData", &ItemCtr::_SandInitData);
    t.field("climpPosX", &ItemCtr::climpPosX);
    t.field("leftId", &ItemCtr::leftId);
    t.field("rightId", &ItemCtr::rightId);
    t.field("InitPos", &ItemCtr::InitPos);
    t.field("vy", &ItemCtr::vy);
    t.field("isDestroy", &ItemCtr::isDestroy);
    t.field("_fishSwimType", &ItemCtr::_fishSwimType);
    t.field("_kindType", &ItemCtr::_kindType);
    t.field("_eatType", &ItemCtr::_eatType);
    t.field("dragSpeed", &ItemCtr::dragSpeed);
    t.field("maxOderLayer", &ItemCtr::maxOderLayer);
    t.field("lastOderSort", &ItemCtr::lastOderSort);
    t.field("isSwimming", &ItemCtr::isSwimming);
    t.field("swimSpeed", &ItemCtr::swimSpeed);
    t.field("animName", &ItemCtr::animName);
    t.field("swimAnim", &ItemCtr::swimAnim);
    t.field("idleAnim", &ItemCtr::idleAnim);
    t.field("eatName", &ItemCtr::eatName);
    t.field("happyName", &ItemCtr::happyName);
    t.field("happyTime", &ItemCtr::happyTime);
    t.field("tiddleSwimTemp", &ItemCtr::tiddleSwimTemp);
    t.field("mouseOffset", &ItemCtr::mouseOffset);
    // Delayed calls find these three methods by name, and EnterDestroy cancels them with the same
    // strings, so a rename must change both places.
    t.method("SwimAnimRedom", &ItemCtr::SwimAnimRedom);
    t.method("TiddleRoteSwim", &ItemCtr::TiddleRoteSwim);
    t.method("FreeMove", &ItemCtr::FreeMove);
}

}  // namespace dinosea
