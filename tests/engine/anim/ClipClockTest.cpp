/*
 * Checks the clock that turns elapsed time into clip events: keys passed, cycle ends and unused
 * time. Most expectations read like a tape, since trace runs a list of time steps through one
 * clock and writes down what each reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ClipClock.h"

namespace {

using engine::ClipClock;
using engine::ClipKey;
using engine::ClipStep;

// Advances and writes what was passed as text: key names, "|" for a cycle end.
std::string trace(ClipClock& clock, const std::vector<ClipKey>& keys,
                  const std::vector<float>& steps, bool stop_at_end = false) {
    std::string out;
    for (float dt : steps) {
        for (const ClipStep& s : clock.advance(dt, keys, stop_at_end).steps)
            out += s.kind == ClipStep::Kind::CycleEnd ? "|" : s.key->name;
        // One comma closes each advance, so an empty place means a step that reported nothing:
        // 0.4, 0.2, 0.2 gives "a,b,,".
        out += ",";
    }
    return out;
}

TEST(ClipClock, ReportsKeysAndCycleEndsInOrder) {
    const std::vector<ClipKey> keys{{0, "a", ""}, {0.5f, "b", ""}, {1, "c", ""}};
    struct Case {
        const char* what;
        bool loop;
        std::vector<float> steps;
        const char* expected;
    } cases[] = {
        {"a key at the start fires on the first advance", true, {0.1f}, "a,"},
        {"keys between two advances fire once", true, {0.4f, 0.2f, 0.2f}, "a,b,,"},
        {"a key at the end fires before the cycle end, the start key after it",
         true,
         {0.5f, 0.5f, 0.1f},
         "ab,c|a,,"},
        {"a step over several cycles replays each", true, {2.2f}, "abc|abc|a,"},
        {"a once clip ends once and then stays quiet", false, {0.6f, 0.6f, 1}, "ab,c|,,"},
    };
    for (const Case& c : cases) {
        // Each case gets a new clock with a cycle of 1. Landing exactly on the end already enters
        // the next cycle when looping: 0.5 + 0.5 reports c, the end and then a, which leaves
        // nothing for the last 0.1.
        ClipClock clock(1, c.loop);
        EXPECT_EQ(trace(clock, keys, c.steps), c.expected) << c.what;
    }
}

TEST(ClipClock, OnceClipHoldsItsEndAndHandsBackTheRest) {
    ClipClock clock(1, false);
    auto a = clock.advance(1.25f, {});
    EXPECT_TRUE(clock.finished());
    EXPECT_TRUE(a.stopped_at_end);
    // 1.25 on a clip of length 1 leaves 0.25 unused, and the time stays at 1 instead of wrapping
    // to 0.
    EXPECT_FLOAT_EQ(a.leftover, 0.25f);
    EXPECT_FLOAT_EQ(clock.cycle_time(), 1);
}

TEST(ClipClock, LoopCanStopAtItsCycleEndAndGoOnLater) {
    const std::vector<ClipKey> keys{{0, "start", ""}};
    ClipClock clock(1, true);
    // Stopping on request holds back the next cycle's start key, unlike plain looping.
    auto a = clock.advance(1.5f, keys, true);
    EXPECT_TRUE(a.stopped_at_end);
    EXPECT_FLOAT_EQ(a.leftover, 0.5f);
    EXPECT_FLOAT_EQ(clock.cycle_time(), 1);  // shows the end pose while it waits
    // Going on begins the next cycle, whose start key fires.
    EXPECT_EQ(trace(clock, keys, {0.25f}), "start,");
    EXPECT_FLOAT_EQ(clock.cycle_time(), 0.25f);
}

TEST(ClipClock, HugeStepsDoNotFloodListeners) {
    ClipClock clock(0.01f, true);
    // 1000 s would be 100000 cycles of 0.01 s; the report has to stay small, yet still contain
    // something.
    auto a = clock.advance(1000, {});
    EXPECT_LE(a.steps.size(), 70u);
    EXPECT_GE(a.steps.size(), 1u);
}

}  // namespace
