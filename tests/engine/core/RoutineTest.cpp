/*
 * Checks coroutines owned by components: when they start, what they wait for and what ends them.
 * The test component leaves a mark at points in each routine, and the tests step the harness and
 * compare the marks. Waits follow game time, so the time scale stretches them. Where a routine
 * must have ended, the scheduler's count is checked as well, since missing marks alone could also
 * mean it is still suspended.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using engine::GameObject;
using engine::Routine;
using engine::testing::Harness;

namespace {

// Notes the game time at each step of its routine.
class Stepper : public engine::Component {
  public:
    std::vector<std::string> marks;
    engine::RoutineHandle handle;

    // Leaves one mark before the first wait and one after each wait, so the number of marks tells
    // how far it got.
    Routine WaitTwice(float seconds) {
        marks.push_back("begin");
        co_await engine::wait_seconds(seconds);
        marks.push_back("first@" + stamp());
        co_await engine::wait_seconds(seconds);
        marks.push_back("second@" + stamp());
    }
    Routine ZeroWait() {
        marks.push_back("a");
        co_await engine::wait_seconds(0);
        // Records the frame number instead of the time, because a wait of zero can be told from no
        // wait only by the frame.
        marks.push_back("b@" + std::to_string(engine::Time::frame_count()));
    }
    Routine Child() {
        co_await engine::wait_seconds(0.5f);
        marks.push_back("child done");
    }
    Routine Parent() {
        // The child runs to its own first wait inside this call; the handle then lets the parent
        // wait for its end.
        auto child = start_routine(Child());
        co_await engine::wait_routine(child);
        marks.push_back("parent resumed");
    }
    Routine StopsAllFromInside() {
        marks.push_back("before");
        // The routine stops itself while running. Code up to the next co_await still executes, but
        // nothing resumes it afterwards.
        stop_all_routines();
        co_await engine::next_frame();
        marks.push_back("never");
    }
    Routine StepWaiter() {
        co_await engine::next_physics_step();
        // The step number shows which physics step woke the routine.
        marks.push_back("step " + std::to_string(engine::Time::physics_step_count()));
    }

  private:
    static std::string stamp() {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", engine::Time::now());
        return buf;
    }
};

// Steps once so the component has started and tests measure from a completed frame.
Stepper* make_stepper(Harness& h) {
    auto* s = GameObject::create("stepper")->add_component<Stepper>();
    h.step();
    return s;
}

}  // namespace

TEST(Routines, StartRunsToTheFirstWaitAtOnce) {
    Harness h;
    auto* s = make_stepper(h);
    s->start_routine(s->WaitTwice(1.0f));
    // No step is run after the start, so the mark must come from within start_routine.
    EXPECT_EQ(s->marks, std::vector<std::string>{"begin"});
}

TEST(Routines, WaitsCountGameTimeUnderEachTimeScale) {
    struct Case {
        float scale;
        // Real seconds. The extra 0.05 keeps the end of the run clear of the moment a wait ends.
        float run_seconds;
        // One for the start plus one per finished wait. At scale 0.5, a run of 2.05 s gives 1.025
        // s of game time, so one wait is over and two marks are there.
        std::size_t expected_marks;
    };
    // Waits of 1 s: at scale 0.5 they take 2 s of real time; at 0 they never end.
    const Case cases[] = {{1.0f, 1.05f, 2}, {1.0f, 2.05f, 3}, {0.5f, 1.05f, 1},
                          {0.5f, 2.05f, 2}, {0.5f, 4.05f, 3}, {0.0f, 10.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " for " + std::to_string(c.run_seconds) +
                     " s");
        Harness h;
        auto* s = make_stepper(h);
        // Set after the helper's own frame and before the routine starts, so both waits run fully
        // under this scale.
        engine::Time::set_scale(c.scale);
        s->start_routine(s->WaitTwice(1.0f));
        h.run_for(c.run_seconds);
        EXPECT_EQ(s->marks.size(), c.expected_marks);
    }
}

TEST(Routines, AZeroWaitResumesOnTheNextFrame) {
    Harness h;
    auto* s = make_stepper(h);
    // Read before the start: the first mark is made in this frame, the second must carry the next
    // frame's number.
    auto start_frame = engine::Time::frame_count();
    s->start_routine(s->ZeroWait());
    h.step();
    ASSERT_EQ(s->marks.size(), 2u);
    EXPECT_EQ(s->marks[1], "b@" + std::to_string(start_frame + 1));
}

TEST(Routines, AParentWaitsForItsChild) {
    Harness h;
    auto* s = make_stepper(h);
    s->start_routine(s->Parent());
    // Just over the child's 0.5 s. The order of the marks shows that the parent resumed after the
    // child had finished.
    h.run_for(0.6f);
    EXPECT_EQ(s->marks, (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST(Routines, StopAllFromInsideARoutineEndsItAtItsNextWait) {
    Harness h;
    auto* s = make_stepper(h);
    s->start_routine(s->StopsAllFromInside());
    h.step(3);
    EXPECT_EQ(s->marks, std::vector<std::string>{"before"});
    // The routine must be released too, not left suspended for good.
    EXPECT_EQ(h.engine().scheduler().routine_count(), 0u);
}

TEST(Routines, EndWithTheirOwnerOrItsDeactivationButNotWithDisabling) {
    Harness h;
    auto* s = make_stepper(h);
    auto handle = s->start_routine(s->WaitTwice(0.5f));
    s->set_enabled(false);
    // Past the first wait of 0.5 s but not the second, giving "begin" and "first".
    h.run_for(0.6f);
    EXPECT_EQ(s->marks.size(), 2u) << "a disabled component keeps its routines";
    // Off and on again with no frame between: the routine must end on deactivation itself, and
    // reactivation must not revive it.
    s->game_object().set_active(false);
    s->game_object().set_active(true);
    // Would be ample for the second wait, so a surviving routine would add a third mark.
    h.run_for(1.0f);
    EXPECT_EQ(s->marks.size(), 2u) << "deactivation ends them";
    EXPECT_FALSE(handle.running());

    auto* t = make_stepper(h);
    t->start_routine(t->WaitTwice(0.5f));
    GameObject::destroy(&t->game_object());
    h.run_for(1.5f);  // must not touch the freed component
    EXPECT_EQ(h.engine().scheduler().routine_count(), 0u);
}

TEST(Routines, PhysicsStepWaitsResumeAfterTheNextStep) {
    Harness h;
    auto* s = make_stepper(h);
    auto before = engine::Time::physics_step_count();
    s->start_routine(s->StepWaiter());
    // Two frames of 1/60 s cover about 0.033 s, longer than one physics step of 0.02 s, so at
    // least one step falls within them.
    h.step(2);
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0], "step " + std::to_string(before + 1));
}

namespace {

class Waiter : public engine::Component {
  public:
    bool done = false;
    // Taken by value so the coroutine keeps its own copy; a reference could dangle once the
    // routine is suspended.
    Routine WaitOnShared(std::shared_ptr<int> value) {
        // The lambda holds its own share of the pointer, and it is called again on later frames,
        // after the call that started the routine has returned.
        auto reached = [value] { return *value > 2; };
        co_await engine::wait_until(reached);
        done = true;
    }
};

}  // namespace

TEST(Routines, AConditionKeepsWhatItCapturesAcrossTheWait) {
    Harness h;
    auto* w = GameObject::create("waiter")->add_component<Waiter>();
    h.step();
    auto value = std::make_shared<int>(0);
    w->start_routine(w->WaitOnShared(value));
    // The value passes 2 on the third round. The limit of five makes a condition that never fires
    // fail the test instead of hanging it.
    for (int i = 0; i < 5 && !w->done; ++i) {
        ++*value;
        h.step();
    }
    EXPECT_TRUE(w->done);
}
