/*
 * Runs a scripted dive and the later knock-backs for the creature that `screneIndex` selects. A
 * table of member pointers and values lets one sequence serve five controller types. on_start
 * hooks up the triggers and starts StartAnim, which takes the creature over and 1.9 s later sets
 * `isAdd`; until then the object's own zone ignores it. After that an entry gives control to the
 * system and pushes, and an exit schedules a delayed release, which any later entry or exit
 * cancels through `release_`.
 */
#include "levels/common/StartJumpWater.h"

#include "characters/AcalephSwimming.h"
#include "characters/CrocoCtr.h"
#include "characters/PenguinCtr.h"
#include "characters/SeaTurtleCtr.h"
#include "characters/SharkCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/behaviours/TweenPathValue.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {

constexpr float kReleaseDelay = 0.7f;

using Moment = StartJumpWater::Moment;

// One creature's row of the dive-in table: the properties the dive sets, the values it sets them
// to at each moment, its body and how hard the entry zone pushes it away.
template <class Ctr, class State, class Anim>
struct Row {
    // Rows are filled by position, so the order of these members must match the table below; two
    // swapped values of one type would still compile. Where a property has a getter of the same
    // name, as _SeaTurtleState does, the parameter type here selects the setter.
    void (Ctr::*control)(State);
    void (Ctr::*animate)(Anim);
    engine::Ref<engine::Body> Ctr::*body;
    State system, player;
    Anim afterDive, knockBack, fingerDown, fingerUp;
    engine::Vec2 push;  // x is a factor of the creature's vertical scale (its mirroring)

    // Sets the control first and the animation second. The system holds the creature for dive and
    // knockBack, the player for afterDive and release.
    void Hand(Ctr& c, Moment m) const {
        bool toPlayer = m == Moment::afterDive || m == Moment::release;
        (c.*control)(toPlayer ? player : system);
        switch (m) {
            case Moment::dive:
                // The dive changes only the control; the animation stays as it was.
                return;
            case Moment::afterDive:
                (c.*animate)(afterDive);
                return;
            case Moment::knockBack:
                (c.*animate)(knockBack);
                return;
            case Moment::release:
                (c.*animate)(c.isPress ? fingerDown : fingerUp);
                // The finger may have gone down or up while the system was in control, so isPress
                // is read at the release itself: a turtle swims if it is held and idles if not.
                return;
        }
    }
};

using Turtle = SeaTurtleCtr;
using TS = Turtle::seaTurtleState;
using TA = Turtle::seaTurtleAnim;
using Jelly = AcalephSwimming;
using JS = Jelly::AcaleCtr;
using JA = Jelly::AcaleAnimType;
using Peng = PenguinCtr;
using PS = Peng::penguinCtr;
using PA = Peng::penguinAnim;
using SS = SharkCtr::shakeState;
using SA = SharkCtr::shakeAnim;
using Croc = CrocoCtr;
using CS = Croc::crocoState;
using CA = Croc::crocoAnim;

// clang-format off
// Per creature: control and animation properties, body; system / player control; animation after
// the dive, during a knock-back, and on release with the finger down / up; the knock-back force.
constexpr Row<Turtle, TS, TA> kTurtle{&Turtle::_SeaTurtleState, &Turtle::_SeaTurtleAnim,
    &Turtle::turtleRigi, TS::systemStr, TS::playerStr,
    TA::idle, TA::swimNoMove, TA::swimming, TA::idle, {250, -300}};
constexpr Row<Jelly, JS, JA> kJellyfish{&Jelly::_AcaleCtr, &Jelly::_AcaleAnim,
    &Jelly::acaleRigi, JS::systemCtr, JS::playerCtr,
    JA::idle, JA::swimNoMove, JA::swimming, JA::idle, {200, -250}};
constexpr Row<Peng, PS, PA> kPenguin{&Peng::_PenguinCtr, &Peng::_PenguinAnim,
    &Peng::pengRigi, PS::systemCtr, PS::playerCtr,
    PA::idleWater, PA::swimNoMove, PA::swiming, PA::idleWater, {100, -150}};
constexpr Row<SharkCtr, SS, SA> kShark{&SharkCtr::_ShakeState, &SharkCtr::_ShakeAnim,
    &SharkCtr::sharkRigi, SS::system, SS::player,
    SA::idle, SA::swimNoMove, SA::swim, SA::idle, {150, -150}};
constexpr Row<Croc, CS, CA> kCrocodile{&Croc::_CrocoState, &Croc::_CrocoAnim,
    &Croc::croRigi, CS::system, CS::player,
    CA::waterIdle, CA::swimNoMove, CA::swim, CA::waterIdle, {150, -150}};
// clang-format on

// Calls `f(creature, row)` for the creature of the scene's index; false when there is none.
template <class F>
bool WithCreature(StartJumpWater& s, F&& f) {
    // Generic because each case passes another creature and row type. The callback is compiled for
    // all five, so it may use only what they have in common or what the row supplies.
    auto with = [&](auto* creature, const auto& row) {
        if (creature) f(*creature, row);
        return creature != nullptr;
    };
    switch (s.screneIndex) {
        case 0:
            return with(s.seaTurtle.get(), kTurtle);
        case 1:
            return with(s.acaleph.get(), kJellyfish);
        case 2:
            return with(s.penguin.get(), kPenguin);
        case 3:
            return with(s.shark.get(), kShark);
        case 4:
            return with(CrocoCtr::Instance(), kCrocodile);
        default:
            return false;
    }
}

}  // namespace

void StartJumpWater::on_start() {
    // The first child is a separate zone used only for sound. It does not look at `isAdd`, so it
    // also answers during the dive.
    if (engine::GameObject* head = game_object().child(0)) {
        auto* relay = Collider2DEvent::Get(head);
        relay->Event_TriggerEnter2D.Add(this, [](engine::GameObject*, engine::Collider& other) {
            if (other.game_object().compare_tag("Player"))
                App::MgrData().AudioFadeInOrOut("1_exit_water_underwater", 0, 1, 2);
        });
        relay->Event_TriggerExit2D.Add(this, [](engine::GameObject*, engine::Collider& other) {
            if (other.game_object().compare_tag("Player"))
                App::MgrData().AudioFadeInOrOut("1_exit_water_underwater", 1, 0, 2);
        });
    }
    start_routine(StartAnim());
    auto* own = Collider2DEvent::Get(&game_object());
    // Without the `isAdd` test, the creature could be knocked back by this zone while still on its
    // way in.
    own->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        if (isAdd && other.game_object().compare_tag("Player"))
            KnockBackEntered(other.game_object());
    });
    own->Event_TriggerExit2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        if (isAdd && other.game_object().compare_tag("Player")) Release();
    });
}

bool StartJumpWater::Hand(Moment moment) {
    return WithCreature(*this,
                        [moment](auto& creature, const auto& row) { row.Hand(creature, moment); });
}

void StartJumpWater::TakeCreature() {
    TweenPathValue* path = startPath.get();
    WithCreature(*this, [&](auto& creature, const auto& row) {
        // Puts the creature on the first path point before the move begins. With no path, an empty
        // list or a null first point it starts from where it stands.
        if (path && !path->paths.empty() && path->paths[0])
            creature.transform().set_position(path->paths[0]->transform().position());
        row.Hand(creature, Moment::dive);
        // Keeps the body under a type common to all creatures, so that Release can stop it without
        // knowing which one dived.
        addRigi = creature.*row.body;
        if (path) path->PathMove(creature.game_object());
    });
}

// Counted from the start: the creature sets off at 0.1 s, the splash comes at 0.8, the dive sound
// at 0.95, the particles stop at 1.1, the hand-over is at 2.0 and the music at 2.1. The path
// itself is not waited for, so a change to its length has to be matched here by hand.
engine::Routine StartJumpWater::StartAnim() {
    co_await engine::wait_seconds(0.1f);
    if (auto* p = waterPar.get()) p->play();
    App::MgrData().AudioFadeInOrOut("1_exit_water", 1, 0, 1);
    TakeCreature();
    co_await engine::wait_seconds(0.7f);
    // The splash belongs to the third path point, index 2, hence the test for more than two; a
    // shorter path gets no splash.
    if (auto* path = startPath.get(); path && path->pathsPos.size() > 2) {
        if (engine::GameObject* splash = waterBox.instantiate(path->pathsPos[2], 0))
            engine::GameObject::destroy(splash, 2);
    }
    co_await engine::wait_seconds(0.15f);
    App::MgrAudio().Play("1_tort_dive", false, 1, 1);
    co_await engine::wait_seconds(0.15f);
    if (auto* p = waterPar.get()) p->stop();
    co_await engine::wait_seconds(0.9f);
    if (App::MgrAudio().IsPlaying("1_exit_water")) App::MgrAudio().Stop("1_exit_water");
    App::MgrAudio().Play("amb_water", true, 1, 1);
    isAdd = true;
    Hand(Moment::afterDive);
    co_await engine::wait_seconds(0.1f);
    App::MgrAudio().Play("bgm2", true, 1, 1);
}

void StartJumpWater::KnockBackEntered(engine::GameObject& body) {
    // Entries move the counter too. A release still waiting from the last exit then finds another
    // number and cannot hand the creature back in the middle of this push.
    ++release_;
    engine::Body* rigi = addRigi.get();
    // No creature dived in this scene: there is nothing to push.
    if (!rigi) return;
    WithCreature(*this, [&](auto& creature, const auto& row) {
        // The turn follows the sign of the body's vertical scale: -50 degrees at scale 1, +50 when
        // mirrored at -1.
        engine::Tweens::rotate_by(&body, -50 * body.transform().local_scale().y, 1);
        App::MgrAudio().Play("2_jellyfish_hitoff", false, 1, 1);
        float mirror = creature.transform().local_scale().y;
        // Only the sideways part is mirrored. For the turtle, a scale of 1 gives (250, -300) and
        // -1 gives (-250, -300), so the push is downward either way.
        rigi->add_force({row.push.x * mirror, row.push.y});
        row.Hand(creature, Moment::knockBack);
    });
}

void StartJumpWater::Release() {
    // If this exit makes the counter 2, the callback remembers 2. An entry within 0.7 s makes it
    // 3, so the callback does nothing, and the next exit, with 4, does the release.
    int mine = ++release_;
    App::MgrTool().YieldMethod(
        kReleaseDelay,
        [this, mine] {
            // A new knock-back since this exit keeps the creature until its own release.
            if (mine != release_) return;
            // Ends what is left of the push, so the child does not take over a creature that is
            // still being carried off.
            if (auto* rigi = addRigi.get()) rigi->set_velocity({0, 0});
            Hand(Moment::release);
        },
        this);
}

ENGINE_COMPONENT(StartJumpWater) {
    t.field("screneIndex", &StartJumpWater::screneIndex);
    t.field("seaTurtle", &StartJumpWater::seaTurtle);
    t.field("acaleph", &StartJumpWater::acaleph);
    t.field("penguin", &StartJumpWater::penguin);
    t.field("shark", &StartJumpWater::shark);
    t.field("startPath", &StartJumpWater::startPath);
    t.field("waterPar", &StartJumpWater::waterPar);
    t.field("waterBox", &StartJumpWater::waterBox);
    t.field("addRigi", &StartJumpWater::addRigi);
    t.field("isAdd", &StartJumpWater::isAdd);
}

}  // namespace dinosea
