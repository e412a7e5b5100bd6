/*
 * Drives touches through Input and checks what GestureService tells its listeners and which object
 * it finds under a finger. Injected touches wait until h.step() runs a frame; handlers then append
 * to a list whose order the tests compare. Handlers are tied to an owning component, so hiding or
 * destroying its object silences them. Pickers are plain callbacks asked for an object at a point,
 * and the test removes one by the handle it got when adding it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/GestureService.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::GestureService;
using engine::Input;
using engine::Vec2;

// Has no behaviour of its own; it exists to be the owner that handlers are registered under.
struct Script : engine::Component {};

class GestureServiceTest : public ::testing::Test {
  protected:
    GestureServiceTest()
        : gestures(h.engine().service<GestureService>()), input(h.engine().service<Input>()) {}

    // Makes an object with one Script and registers a down and an up handler that write to heard.
    // Only the down entry carries a position, its x cut to an integer, as in "A down 0 @30".
    Script* listen(const std::string& name) {
        auto* s = GameObject::create(name)->add_component<Script>();
        gestures.on_finger_down(*s, [this, name](int f, Vec2 p) {
            heard.push_back(name + " down " + std::to_string(f) + " @" + std::to_string(int(p.x)));
        });
        gestures.on_finger_up(
            *s, [this, name](int f, Vec2) { heard.push_back(name + " up " + std::to_string(f)); });
        return s;
    }

    // Must stay declared before gestures and input: members are initialised in declaration order,
    // and both references are taken from this harness's engine.
    engine::testing::Harness h;
    GestureService& gestures;
    Input& input;
    std::vector<std::string> heard;
};

TEST_F(GestureServiceTest, OnlyActiveLiveOwnersHearFingers) {
    listen("A");
    Script* hidden = listen("Hidden");
    Script* gone = listen("Gone");
    hidden->game_object().set_active(false);
    GameObject::destroy_now(&gone->game_object());
    // Before any touch the position reads as zero, so it can't be told apart from a touch at the
    // origin.
    EXPECT_EQ(gestures.primary_position(), (Vec2{0, 0}));

    input.inject_touch_down(0, {30, 40});
    input.inject_touch_down(1, {70, 80});
    h.step();
    input.inject_touch_up(0, {35, 45});
    h.step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"A down 0 @30", "A down 1 @70", "A up 0"}));
    EXPECT_EQ(gestures.primary_position(), (Vec2{35, 45}));  // kept after the lift
}

TEST_F(GestureServiceTest, TheObjectUnderEachTouchIsKnownToListeners) {
    auto* back = GameObject::create("Backdrop");
    auto* fish = GameObject::create("Fish");
    // Two overlapping pickers: the fish lies over the backdrop on its left half only.
    engine::Ref<GameObject> back_ref(back);
    // The Ref lets this picker stay registered after the backdrop is destroyed; the last check
    // below relies on that.
    gestures.add_picker([back_ref](Vec2) { return GestureService::Pick{back_ref, 0}; });
    auto fish_picker = gestures.add_picker([&](Vec2 p) -> std::optional<GestureService::Pick> {
        // Both pickers answer at x = 10 and the higher number wins, 5 over 0. At x = 90 this one
        // returns nullopt, which leaves the backdrop.
        if (p.x < 50) return GestureService::Pick{fish, 5};
        return std::nullopt;
    });
    auto* s = GameObject::create("Steer")->add_component<Script>();
    std::vector<std::string> under;
    gestures.on_finger_down(*s, [&](int f, Vec2) {
        GameObject* g = gestures.object_under(f);
        under.push_back(g ? g->name() : "nothing");
    });
    input.inject_touch_down(0, {10, 10});
    input.inject_touch_down(1, {90, 10});
    h.step();
    EXPECT_EQ(under, (std::vector<std::string>{"Fish", "Backdrop"}));

    gestures.remove_picker(fish_picker);
    EXPECT_EQ(gestures.pick({10, 10}), back);
    GameObject::destroy_now(back);
    EXPECT_EQ(gestures.pick({10, 10}), nullptr);  // a destroyed pick is no pick
}

TEST_F(GestureServiceTest, HandlersMayDestroyOthersWhileBeingTold) {
    Script* first = listen("First");
    Script* second = listen("Second");
    engine::Ref<Script> second_ref(second);
    // Told after First's and Second's own handlers, so Second hears this finger but no other.
    gestures.on_finger_down(*first, [&, second_ref](int, Vec2) {
        // The test of the Ref keeps a later finger from destroying Second again, since this
        // handler runs for both touches of the frame.
        if (second_ref) GameObject::destroy_now(&second_ref->game_object());
    });
    input.inject_touch_down(0, {1, 1});
    input.inject_touch_down(1, {2, 2});
    h.step();
    // Finger 0 is told to all handlers before finger 1, so Second is already gone when finger 1 is
    // announced.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"First down 0 @1", "Second down 0 @1", "First down 1 @2"}));
}

}  // namespace
