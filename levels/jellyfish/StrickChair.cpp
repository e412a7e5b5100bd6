/*
 * Reacts to the hero's hits on a chair or a branch: each hit pushes and turns the body, then the
 * chair or branch handling adds sounds and the change of layer. A branch also sounds when it
 * strikes something on layer 0.
 */
#include "levels/jellyfish/StrickChair.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Contact.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
// Each further hit of a branch pushes and turns it this much less.
constexpr float kWeaker = 0.8f;

// The lambda keeps only the pointer, so clip must outlive the delay; the string literals passed
// here do.
void PlayLater(float delay, const char* clip, const engine::Object* owner) {
    App::MgrTool().YieldMethod(
        delay, [clip] { App::MgrAudio().Play(clip, false, 1, 1); }, owner);
}
}  // namespace

void StrickChair::on_start() {
    chairRigi = engine::Ref<engine::Body>(game_object().get_component<engine::Body>());
}

void StrickChair::on_contact_begin(const engine::Contact& contact) {
    engine::GameObject* other = contact.other_object;
    if (!other) return;
    if (other->compare_tag("Player")) {
        if (auto* body = chairRigi.get()) {
            // The push comes before KnockBranch weakens it: the first hit has the full force, the
            // second 0.8 of it and the third 0.64.
            body->add_force(addFocre);
            body->add_torque(addTor);
        }
        if (isTreeBranch)
            KnockBranch();
        else
            KnockChair();
        return;
    }
    if (isTreeBranch && other->layer() == 0)
        App::MgrAudio().RandomPlay({"3_stick_fly1", "3_stick_fly2"}, false);
}

void StrickChair::KnockChair() {
    App::MgrAudio().Play("seat_crash", false, 1, 1);
    game_object().set_layer(kLooseLayer);
    PlayLater(0.6f, "seat1", this);
    PlayLater(1.5f, "seat2", this);
}

void StrickChair::KnockBranch() {
    App::MgrAudio().RandomPlay({"3_stick_hit1", "3_stick_hit2"}, false);
    if (auto* body = chairRigi.get()) body->set_body_type(engine::BodyType::dynamic);
    ++collIndex;
    addFocre = addFocre * kWeaker;
    addTor *= kWeaker;
    // With collIndex starting at 0, the first hit moves the branch to the loose layer; starting at
    // -1, it takes two hits.
    if (collIndex > 0) game_object().set_layer(kLooseLayer);
}

ENGINE_COMPONENT(StrickChair) {
    t.field("chairRigi", &StrickChair::chairRigi);
    t.field("addFocre", &StrickChair::addFocre);
    t.field("addTor", &StrickChair::addTor);
    t.field("isTreeBranch", &StrickChair::isTreeBranch);
    t.field("collIndex", &StrickChair::collIndex);
}

}  // namespace dinosea
