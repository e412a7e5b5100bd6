/*
 * Pins down when lifecycle hooks run and when objects stop existing. Recorder components write to
 * the shared journal while a harness advances frames, and the tests compare the journal with an
 * expected list. Hook order is covered by a table of small scenarios, each with its own harness;
 * the fixture tests cover templates, references, child destruction and physics timing. The journal
 * is global, so it has to be cleared before each scenario.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using engine::GameObject;
using engine::Ref;
using engine::testing::Harness;
using test_support::HookRecorder;
using Journal = std::vector<std::string>;

namespace {

// Shortens access to the recorder's list; it returns the same object, so clearing it here clears
// it for the recorders too.
Journal& journal() {
    auto& j = HookRecorder::journal();
    return j;
}

class Lifecycle : public ::testing::Test {
  protected:
    // Runs after the harness member is built, so the test body starts with an empty journal.
    void SetUp() override { journal().clear(); }
    Harness h;
};

// B1 is nested in B to show that a child is created after its parent and the roots before it: A,
// B, B1.
const nlohmann::json kTwoObjectScene = {
    {"objects",
     {{{"name", "A"}, {"components", {{{"type", "HookRecorder"}}}}},
      {{"name", "B"},
       {"components", {{{"type", "HookRecorder"}}}},
       {"children", {{{"name", "B1"}, {"components", {{{"type", "HookRecorder"}}}}}}}}}}};

}  // namespace

TEST(LifecycleOrder, HookOrderAcrossTheLifeOfObjects) {
    struct Case {
        const char* what;
        // Receives a fresh harness and may push "--" into the journal to split what happened
        // before a point from what happened after it.
        std::function<void(Harness&)> act;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"added at run time: create and enable inside the call, start before the next frame",
         [](Harness& h) {
             auto* g = GameObject::create("X");
             g->add_component<HookRecorder>();
             // Entries before the marker came from inside add_component; those after it came from
             // the frame.
             journal().push_back("--");
             h.step();
         },
         {"X.create", "X.enable", "--", "X.start"}},
        {"scene load: every creation before any start",
         [](Harness& h) {
             h.load_scene_data("s", kTwoObjectScene);
             journal().push_back("--");
             h.step();
         },
         {"A.create", "A.enable", "B.create", "B.enable", "B1.create", "B1.enable", "--", "A.start",
          "B.start", "B1.start"}},
        {"added to an inactive object: nothing until it is activated, then create, enable, start",
         [](Harness& h) {
             auto* g = GameObject::create("Y");
             // The object must be inactive before the component is added, or create and enable
             // would run inside add_component.
             g->set_active(false);
             g->add_component<HookRecorder>();
             h.step();
             journal().push_back("--");
             g->set_active(true);
             h.step();
             // Switching off and on again after the start gives disable and enable, but no second
             // create or start.
             g->set_active(false);
             g->set_active(true);
         },
         {"--", "Y.create", "Y.enable", "Y.start", "Y.disable", "Y.enable"}},
        {"destroyed: deferred to the end of the frame, disable before destroy",
         [](Harness& h) {
             auto* g = GameObject::create("Z");
             g->add_component<HookRecorder>();
             h.step();
             // This call only schedules the removal, which is why both closing hooks appear after
             // the marker.
             GameObject::destroy(g);
             journal().push_back("--");
             h.step();
         },
         {"Z.create", "Z.enable", "Z.start", "--", "Z.disable", "Z.destroy"}},
        {"never activated: no hooks at all on destruction",
         [](Harness& h) {
             auto* g = GameObject::create("W");
             g->set_active(false);
             g->add_component<HookRecorder>();
             GameObject::destroy(g);
             h.step();
         },
         {}},
        {"disabled before its first frame: start waits until it is enabled again",
         [](Harness& h) {
             auto* g = GameObject::create("V");
             auto* r = g->add_component<HookRecorder>();
             // Comes before the first step, so start is still pending when the component is
             // disabled; create and enable have already run.
             r->set_enabled(false);
             h.step();
             journal().push_back("--");
             r->set_enabled(true);
             h.step();
         },
         {"V.create", "V.enable", "V.disable", "--", "V.enable", "V.start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's harness is gone by now, and clearing the journal after that keeps
        // its entries out of this case.
        Harness local;
        journal().clear();
        c.act(local);
        EXPECT_EQ(journal(), c.expected);
    }
}

TEST_F(Lifecycle, InstantiatedTemplateRunsCreationInsideTheCall) {
    // The child is stored as inactive, so one template shows both the immediate and the postponed
    // path.
    engine::Template t(
        "Prefabs/T",
        {{"name", "T"},
         {"components", {{{"type", "HookRecorder"}}}},
         {"children",
          {{{"name", "Off"}, {"active", false}, {"components", {{{"type", "HookRecorder"}}}}}}}},
        "T.json");
    GameObject* copy = GameObject::instantiate(t);
    ASSERT_NE(copy, nullptr);
    // Nothing from "Off" may appear yet, and no start, since no frame has run.
    EXPECT_EQ(journal(), (Journal{"T.create", "T.enable"}));
    h.step();
    EXPECT_EQ(journal(), (Journal{"T.create", "T.enable", "T.start"}));
    copy->find_child("Off")->set_active(true);
    h.step();
    // Activation adds create and enable first. Start is the last entry because the recorder leaves
    // out step and frame hooks by default.
    EXPECT_EQ(journal().back(), "Off.start");
}

// Covers three ways to destroy: at the end of the frame, at once, and after a delay.
TEST_F(Lifecycle, RefReadsNullOnceItsTargetIsDestroyed) {
    auto* g = GameObject::create("target");
    auto* comp = g->add_component<HookRecorder>();
    Ref<GameObject> ref(g);
    Ref<HookRecorder> comp_ref(comp);
    GameObject::destroy(g);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    h.step();
    EXPECT_FALSE(ref);
    // The component's reference goes null along with the object that owned it, though only the
    // object was destroyed.
    EXPECT_FALSE(comp_ref);
    EXPECT_TRUE(ref.expired());

    auto* now = GameObject::create("now");
    Ref<GameObject> now_ref(now);
    GameObject::destroy_now(now);
    // No step in between: destroy_now takes effect before it returns.
    EXPECT_FALSE(now_ref);

    auto* later = GameObject::create("later");
    Ref<GameObject> later_ref(later);
    GameObject::destroy(later, 0.5f);
    // The checks at 0.45 s and 0.55 s bracket the 0.5 s delay, leaving room for it to fall on a
    // frame boundary.
    h.run_for(0.45f);
    EXPECT_TRUE(later_ref);
    h.run_for(0.1f);
    EXPECT_FALSE(later_ref);
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildrenAndTheirComponents) {
    h.load_scene_data("s", kTwoObjectScene);
    h.step();
    GameObject* b = GameObject::find("B");
    // Taken before the parent is destroyed, because a later lookup could not tell a destroyed
    // child from one that was merely detached.
    Ref<GameObject> child(b->find_child("B1"));
    GameObject::destroy(b);
    h.step();
    EXPECT_FALSE(child);
    EXPECT_EQ(GameObject::find("B1"), nullptr);
    // A is a sibling root and must be left alone.
    EXPECT_NE(GameObject::find("A"), nullptr);
}

TEST_F(Lifecycle, FramesRunPhysicsStepsAtFiftyHertzOfGameTime) {
    auto* g = GameObject::create("S");
    auto* r = g->add_component<HookRecorder>();
    r->record_steps = true;
    h.step();  // start
    // Drops the hooks of the starting frame, so the counts cover exactly the frames that follow.
    journal().clear();
    h.step(60);  // one second at 60 frames per second
    auto steps = std::count(journal().begin(), journal().end(), "S.step");
    auto frames = std::count(journal().begin(), journal().end(), "S.frame");
    EXPECT_EQ(frames, 60);
    // One second holds 50 steps of 0.02 s. Frames last 1/60 s, so a step can fall just inside or
    // outside the window, hence the tolerance of one.
    EXPECT_NEAR(steps, 50, 1);

    journal().clear();
    // With game time stopped no physics step comes due, yet the frame hook still runs for each of
    // the 30 frames.
    engine::Time::set_scale(0);
    h.step(30);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "S.step"), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "S.frame"), 30);
}
