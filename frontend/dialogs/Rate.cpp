/*
 * Counts the starts of its scene in the stored prefs and, once the count is high enough, shows a
 * mascot with an OK button. on_start does the counting, starts the animations and hands Idle to
 * the tool manager for repeated play. OnOK reaches Rated directly or through the number gate, and
 * Rated resets the count and destroys the object. Callbacks that may run later therefore go
 * through a Ref and check it first.
 */
#include "frontend/dialogs/Rate.h"

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Saturate.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/Detection.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "frontend/dialogs/NumLockView.h"
#include "frontend/dialogs/RateLinks.h"
#include "frontend/screens/SystemLanguage.h"

namespace dinosea {

namespace {
const std::vector<std::string> kIdleNames = {"xipaizizayan", "yaotouhuangnao",
                                             "yaotouhuangnaozayan"};
}  // namespace

int Rate::RateInterval() {
    return engine::Prefs::instance().get_int(kCountKey, 0);
}

void Rate::SetRateInterval(int value) {
    engine::Prefs::instance().set_int(kCountKey, value);
}

void Rate::on_start() {
    Detection::DetectionDeviceModel(OK.get(), Detection::DeviceType::Rate);
    // Saturating, because a count that wrapped to a negative number would hide the sign again.
    // With nothing stored the first three starts give 1, 2 and 3, and the third passes the check
    // below.
    SetRateInterval(engine::saturating_add(RateInterval(), 1));
    for (auto* mascot : {_Chinese.get(), _English.get()})
        if (mascot) mascot->set_active(false);
    if (RateInterval() < kShowFrom) return;

    if (engine::GameObject* ok = OK.get()) ok->set_active(true);
    if (engine::GameObject* mascot = (IsChineseSystem() ? _Chinese : _English).get()) {
        mascot->set_active(true);
        m_SkeletonAni = mascot->get_component_in_children<engine::SkeletonAnimation>();
    }
    if (engine::SkeletonAnimation* skeleton = m_SkeletonAni.get()) {
        // The entrance plays once; the looping animation is queued behind it on the same track 0,
        // so the mascot never stands still.
        skeleton->set_animation(0, "chuxian", false);
        skeleton->add_animation(0, "xipaizi", true);
    }
    App::MgrTool().RandomMethod(
        &game_object(),
        [self = engine::Ref<Rate>(this)] {
            if (Rate* rate = self.get()) rate->Idle();
        },
        2, 5);
    if (engine::GameObject* ok = OK.get())
        engine::TapListener::get(*ok).on_click.add(this, [this](engine::GameObject&) { OnOK(); });
}

void Rate::Idle() {
    engine::SkeletonAnimation* skeleton = m_SkeletonAni.get();
    if (!skeleton) return;
    skeleton->set_animation(0, engine::Random::global().pick(kIdleNames), false);
    skeleton->add_animation(0, "xipaizi", true);
}

void Rate::OnOK() {
    // One gate at a time: taps while it is open count for nothing.
    if (NumLockView::IsOpen()) return;
    App::MgrAudio().MultPlay("button_press", 1, 1);
    App::MgrTool().TweenShake(OK.get(), 0);
    if (App::MgrConfig()._ExportType != ExportType::ApplePay) {
        Rated();
        return;
    }
    engine::Ref<Rate> self(this);
    // The gate calls back only on a right answer. After a wrong one the count stays as it is, so
    // the sign is back at the next start.
    NumLockView::Open([self] {
        if (Rate* rate = self.get()) rate->Rated();
    });
}

// Storing -3 makes the next starts count -2, -1, 0, 1, 2, 3, and the sign returns at 3. Destroying
// comes last, as it ends this component.
void Rate::Rated() {
    engine::Host::instance().open_url(RateUrlOfEdition());
    SetRateInterval(kAfterRating);
    engine::GameObject::destroy(&game_object());
}

ENGINE_COMPONENT(Rate) {
    t.field("OK", &Rate::OK);
    t.field("_Chinese", &Rate::_Chinese);
    t.field("_English", &Rate::_English);
    t.field("m_SkeletonAni", &Rate::m_SkeletonAni);
}

}  // namespace dinosea
