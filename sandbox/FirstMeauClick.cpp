/*
 * Runs one tab of the item bar: it switches strips on a tap, fills its strip by cloning templates
 * and passes presses on to the camera drag. The selected tab walks firstList itself, recolours the
 * tabs found there and shows the strip at the same index of secondList. ShowMenu clones before it
 * selects, while OnTap selects only. SandInitDate gates the input, and the chosen strip becomes
 * the drag target of DragLoopList.
 */
#include "sandbox/FirstMeauClick.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "sandbox/DragCameraMove.h"
#include "sandbox/DragLoopList.h"
#include "sandbox/ItemCtr.h"
#include "sandbox/SandInitDate.h"

namespace dinosea {

using engine::GameObject;

// References that are already assigned are kept; only empty ones are looked up. Child 0 serves as
// the unselected picture and child 1 as the selected one, so the child order matters.
void FirstMeauClick::on_start() {
    GameObject& self = game_object();
    if (!_SandInitData) _SandInitData = GameObject::find_first_of_type<SandInitDate>();
    if (!sliderCtr)
        if (GameObject* strip = GameObject::find_with_tag("SliderLoopList"))
            sliderCtr = strip->get_component<DragLoopList>();
    if (!screneMove)
        if (engine::Camera* camera = engine::Camera::main())
            screneMove = camera->game_object().get_component_in_children<DragCameraMove>(true);
    parent = self.parent();
    if (self.child_count() > 0) whiteObj = self.child(0);
    if (self.child_count() > 1) blueObj = self.child(1);
    m_sprite = self.get_component<engine::SpriteRenderer>();
    // An active _Second means Select has already chosen this tab, and the idle colour would
    // contradict that.
    if (m_sprite && !(_Second && _Second->active_self())) m_sprite->set_color(otherBgColor);
    auto& listener = engine::TapListener::get(self);
    listener.on_click.add(this, [this](GameObject&) { OnTap(); });
    listener.on_press.add(this, [this](GameObject&, bool down) { OnPress(down); });
}

void FirstMeauClick::SetLook(bool selected) {
    if (m_sprite) m_sprite->set_color(selected ? clickBgColor : otherBgColor);
    if (whiteObj) whiteObj->set_active(!selected);
    if (blueObj) blueObj->set_active(selected);
}

// The two lists are paired by index and this tab is recognised by its object name, so names must
// be unique in firstList. An empty tab entry is skipped together with its strip; a tab without a
// strip still gets its colours.
void FirstMeauClick::Select() {
    for (std::size_t i = 0; i < firstList.size(); ++i) {
        GameObject* tab = firstList[i].get();
        GameObject* strip = i < secondList.size() ? secondList[i].get() : nullptr;
        if (!tab) continue;
        auto* other = tab->get_component<FirstMeauClick>();
        const bool mine = tab->name() == game_object().name();
        if (other) other->SetLook(mine);
        if (!strip) continue;
        strip->set_active(mine);
        if (!mine) continue;
        _Second = strip;
        // Items may still carry the scale of a pop-in or stretch that was cut short.
        for (GameObject* c : strip->children()) c->transform().set_local_scale({1, 1, 1});
        if (sliderCtr) {
            sliderCtr->dragTargetObj = strip;
            // Without these resets a drag or glide begun on the previous strip would carry over to
            // this one.
            sliderCtr->isPressDown = false;
            sliderCtr->isBuffer = false;
        }
    }
}

void FirstMeauClick::ShowMenu() {
    SetLook(true);
    if (!isClone) {
        const auto& n = game_object().name();
        // The last character counts from 1, so a name ending in 3 gives index 2. A character below
        // '1' wraps to a huge index, which the size check below turns into an empty string.
        const std::size_t index = n.empty() ? 0 : static_cast<std::size_t>(n.back() - '1');
        CloneSubObj(index < birtName.size() ? birtName[index] : std::string(), subPosX);
    }
    Select();
}

void FirstMeauClick::CloneSubObj(const std::string& /*name*/, float /*posx*/) {
    isClone = true;
    GameObject* templates = clonePrefabParent.get();
    GameObject* strip = subParentTrans.get();
    if (!templates || !strip) return;
    const int n = static_cast<int>(templates->child_count());
    for (int i = 0; i < n; ++i) {
        GameObject* original = templates->child(static_cast<std::size_t>(i));
        GameObject* copy = GameObject::instantiate(*original, strip);
        copy->set_name(original->name());
        // Items sit 3.2 apart, starting half the row's width left of the strip's origin: five of
        // them land at -8, -4.8, -1.6, 1.6 and 4.8.
        copy->transform().set_local_position(
            {-static_cast<float>(n) * 3.2f * 0.5f + static_cast<float>(i) * 3.2f, 0, 0});
        copy->transform().set_local_scale({1, 1, 1});
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        auto p = strip->transform().position();
        strip->transform().set_position({camera->transform().position().x + subPosX, p.y, p.z});
    }
}

void FirstMeauClick::OnTap() {
    SandInitDate* root = _SandInitData.get();
    if (!root || !root->isMenuControl) return;
    if (root->isOpenTutorial) {
        root->isMenuControl = false;
        if (root->_fingerGuide1) GameObject::destroy(root->_fingerGuide1.get());
        OpenFingerHelp();
    }
    if (isFinshAni && parent && !engine::Tweens::is_tweening(parent.get()))
        start_routine(ButtonAni());
    App::MgrAudio().MultPlay("6_swich", 1, 1);
    Select();
}

void FirstMeauClick::OpenFingerHelp() {
    SandInitDate* root = _SandInitData.get();
    if (!root) return;
    GameObject* strip = subParentTrans.get();
    GameObject* hand = root->_fingerGuide2.get();
    GameObject* target = nullptr;
    if (strip)
        for (GameObject* c : strip->children())
            if (auto* item = c->get_component<ItemCtr>();
                item && item->m_currentId == FingerPosIndex)
                target = c;
    if (hand && target) {
        // The hand is parented to the item first so that the offset counts from the item, and only
        // then moves under the tab.
        hand->set_parent(target, false);
        hand->transform().set_local_position({0, 1, 0});
        hand->set_parent(&game_object(), true);
        hand->set_active(true);
    } else {
        engine::Log::warning("FirstMeauClick: no strip item " + std::to_string(FingerPosIndex) +
                             " to point the sliding hand at");
    }
    // Items open in any case, or the guide would hold the child for ever.
    root->invoke("OpenControl", 2);
}

void FirstMeauClick::OnPress(bool down) {
    SandInitDate* root = _SandInitData.get();
    if (!root || !screneMove) return;
    if (down) {
        if (root->isMenuControl && !root->isOpenTutorial) screneMove->OnPressDown();
    } else {
        // A release passes even if the gates have closed since the press, so that a pan already
        // begun can end.
        screneMove->OnPressUp();
    }
}

// Takes about 0.3 seconds, during which isFinshAni stays false and keeps OnTap from starting a
// second bounce. OnTap has checked parent, but it is tested again after the wait because it may be
// gone by then.
engine::Routine FirstMeauClick::ButtonAni() {
    isFinshAni = false;
    GameObject* bounce = parent.get();
    engine::Tweens::scale_to(bounce, {1, 1.15f, 1}, 0.1f).ease(engine::Ease::InOutQuad);
    co_await engine::wait_seconds(0.1f);
    if (parent) engine::Tweens::scale_to(parent.get(), {1, 1, 1}, 0.1f);
    co_await engine::wait_seconds(0.1f);
    co_await engine::wait_seconds(0.1f);
    isFinshAni = true;
}

// whiteObj, blueObj, m_sprite and parent are not listed: on_start finds them again, and Select
// sets _Second.
ENGINE_COMPONENT(FirstMeauClick) {
    t.field("clonePrefabParent", &FirstMeauClick::clonePrefabParent);
    t.field("subParentTrans", &FirstMeauClick::subParentTrans);
    t.field("clickBgColor", &FirstMeauClick::clickBgColor);
    t.field("otherBgColor", &FirstMeauClick::otherBgColor);
    t.field("firstList", &FirstMeauClick::firstList);
    t.field("secondList", &FirstMeauClick::secondList);
    t.field("birtName", &FirstMeauClick::birtName);
    t.field("isClone", &FirstMeauClick::isClone);
    t.field("sliderCtr", &FirstMeauClick::sliderCtr);
    t.field("screneMove", &FirstMeauClick::screneMove);
    t.field("_SandInitData", &FirstMeauClick::_SandInitData);
    t.field("FingerPosIndex", &FirstMeauClick::FingerPosIndex);
    t.field("subPosX", &FirstMeauClick::subPosX);
    t.field("isFinshAni", &FirstMeauClick::isFinshAni);
}

}  // namespace dinosea
