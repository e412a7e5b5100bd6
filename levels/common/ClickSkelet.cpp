/*
 * Gives a prop its tap reaction and, when isWave is set, its drifting. Taps go through
 * tap_lock::Listen to a sound, an optional particle burst and a shake, while drifting comes from a
 * repeating random push and from contacts with loose props, both acting on the body found at
 * start.
 */
#include "levels/common/ClickSkelet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Contact.h"
#include "framework/app/App.h"
#include "framework/behaviours/TapLock.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
constexpr float kKnockForce = 100;
}

void ClickSkelet::on_start() {
    if (isWave) {
        waveRigi = engine::Ref<engine::Body>(game_object().get_component<engine::Body>());
        // The first push comes at once, the next ones every 10 seconds.
        invoke_repeating("RandomRigi", 0, 10);
    }
    tap_lock::Listen(*this, isClick, tap_lock::kPropTime, [this] {
        if (isShell)
            App::MgrAudio().Play("common_button", false, 1, 1);
        else
            App::MgrAudio().RandomPlay({"2_mis1", "2_mis2"}, false);
        if (auto* p = par.get()) p->play();
        App::MgrTool().TweenShake(&game_object(), 0);
    });
}

void ClickSkelet::RandomRigi() {
    auto& random = engine::Random::global();
    if (auto* body = waveRigi.get())
        body->add_force(
            {static_cast<float>(random.range(-20, 20)), static_cast<float>(random.range(-20, 20))});
}

void ClickSkelet::on_contact_begin(const engine::Contact& contact) {
    // A contact without points is dropped because the first point is read below.
    if (!isWave || contact.point_count == 0) return;
    if (!contact.other_object || contact.other_object->layer() != kLooseLayer) return;
    // The engine's normal points from this prop towards the knocker, so the knock pushes
    // against it: away from the loose prop.
    if (auto* body = waveRigi.get())
        body->add_force_at(contact.points[0].normal * -kKnockForce, contact.points[0].point);
}

ENGINE_COMPONENT(ClickSkelet) {
    t.field("par", &ClickSkelet::par);
    t.field("isWave", &ClickSkelet::isWave);
    t.field("isClick", &ClickSkelet::isClick);
    t.field("waveRigi", &ClickSkelet::waveRigi);
    t.field("isShell", &ClickSkelet::isShell);
    // RandomRigi is scheduled by this name, so both strings must change together.
    t.method("RandomRigi", &ClickSkelet::RandomRigi);
}

}  // namespace dinosea
