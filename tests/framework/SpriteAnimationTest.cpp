/*
 * Checks how SpriteAnimation finds its frames, times them and ends. Animated points the engine at
 * the test assets, builds an inactive object with a sprite, and run activates it and records
 * _Index after each step. sequence and runs then reduce that record to the order of frames and to
 * how long each was shown. Settings have to be made before the first run, since that is when the
 * animation collects its frames.
 */
#include <gtest/gtest.h>

#include "engine/core/BuildPaths.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/SpriteWidget.h"
#include "framework/behaviours/SpriteAnimation.h"

using dinosea::SpriteAnimation;
using engine::GameObject;
using engine::testing::Harness;

namespace {

// A UI sprite showing "spin/star_00"; its folder holds the frames star_00..star_03 and moon_00.
struct Animated {
    // Must be the first member and needs its options at construction, because the objects below
    // are created in this engine and load from that folder.
    Harness h{[] {
        Harness::Options o;
        o.assets_dir = engine::source_assets_dir().parent_path() / "tests/framework/data";
        return o;
    }()};
    GameObject* object = GameObject::create("Star");
    engine::SpriteWidget* sprite = object->add_component<engine::SpriteWidget>();
    SpriteAnimation* animation = nullptr;

    explicit Animated(const char* prefix) {
        // Set before the animation is added: the folder of this sprite is where the frames are
        // looked for, and the prefix then picks among them.
        sprite->sprite = "spin/star_00";
        object->set_active(false);
        animation = object->add_component<SpriteAnimation>();
        animation->m_Prefix = prefix;
    }
    // The frame shown after each of `frames` frames.
    std::vector<int> run(int frames) {
        // Later calls find the object already active and simply go on from where the animation
        // stands.
        object->set_active(true);
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            h.step();
            shown.push_back(animation->_Index);
        }
        return shown;
    }
};

// How many frames in a row each showing lasted.
std::vector<int> runs(const std::vector<int>& shown) {
    // Uses run lengths: {0, 0, 1, 1, 1} gives {2, 3}. The last entry may be too short, because
    // recording can stop in the middle of a showing.
    std::vector<int> out;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (i == 0 || shown[i] != shown[i - 1])
            out.push_back(1);
        else
            ++out.back();
    return out;
}

// Frames in the order first shown, each once per showing.
std::vector<int> sequence(const std::vector<int>& shown) {
    std::vector<int> out;
    for (int f : shown)
        if (out.empty() || out.back() != f) out.push_back(f);
    return out;
}

}  // namespace

TEST(SpriteAnimation, LoopsThroughItsFramesInNameOrder) {
    Animated a("star");
    std::vector<int> shown = a.run(60);
    EXPECT_EQ(a.animation->_SpriteNames.size(), 4u);
    // At 7 frames a showing, 60 frames hold eight full showings and 4 frames of a ninth. Frame 1
    // comes up twice, which gives the 14 counted below.
    EXPECT_EQ(sequence(shown), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    // At 60 frames a second each frame stays 7 frames: a little over 0.1 s.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), 14);
    EXPECT_EQ(a.sprite->sprite, "spin/star_0" + std::to_string(shown.back()));
}

TEST(SpriteAnimation, ASingleFrameNeverAdvances) {
    Animated a("moon");
    std::vector<int> shown = a.run(30);
    EXPECT_EQ(sequence(shown), (std::vector<int>{0}));
    EXPECT_EQ(a.sprite->sprite, "spin/moon_00");
}

TEST(SpriteAnimation, BackwardsItWrapsRoundToTheLastFrame) {
    Animated a("star");
    a.animation->m_AutoPlay = false;
    // One step lets the animation set itself up without playing, so that Play has frames to work
    // with.
    a.run(1);
    a.animation->Play(false);
    std::vector<int> shown = a.run(60);
    // Going back from frame 0 leads to 3, and this happens by the first recorded frame, so 0 is
    // not seen at the start.
    EXPECT_EQ(sequence(shown), (std::vector<int>{3, 2, 1, 0, 3, 2, 1, 0, 3}));
}

struct EndCase {
    SpriteAnimation::LastFrameType type;
    float alpha;
    int frame;
};

class SpriteAnimationEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(SpriteAnimationEnd, StopsAfterTheLastFrameAsTold) {
    const EndCase c = GetParam();
    Animated a("star");
    a.animation->m_LastFrameType = c.type;
    a.animation->m_StartFrame = 1;
    // Starting at frame 1, three showings of 7 frames take about 21 frames, so 60 are enough to
    // reach the end.
    a.run(60);
    EXPECT_FALSE(a.animation->m_IsPlaying());
    // The index and the picture differ here: _Index returns to 1 while the sprite shows the frame
    // named by the case.
    EXPECT_EQ(a.animation->_Index, 1) << "back at the start frame";
    EXPECT_FLOAT_EQ(a.sprite->color.a, c.alpha);
    EXPECT_EQ(a.sprite->sprite, "spin/star_0" + std::to_string(c.frame));
}

// Empty hides the sprite through alpha 0 and leaves the last picture, 3, in place. FirstFrame
// stays visible and shows frame 0, not the start frame 1.
INSTANTIATE_TEST_SUITE_P(Kinds, SpriteAnimationEnd,
                         ::testing::Values(EndCase{SpriteAnimation::LastFrameType::Empty, 0, 3},
                                           EndCase{SpriteAnimation::LastFrameType::FirstFrame, 1,
                                                   0}));

TEST(SpriteAnimation, AShortAuthoredListOfTimesUsesTheDefaultForTheRest) {
    Animated a("star");
    a.animation->m_FixedDeltas = {0.05f, 0.05f};
    std::vector<int> shown = a.run(60);
    std::vector<int> lengths = runs(shown);
    // A fifth showing guarantees that the fourth, measured below, was not cut off by the end of
    // the run.
    ASSERT_GE(lengths.size(), 5u);
    // Makes sure that lengths[3] belongs to frame 3, which has no time of its own in the list of
    // two.
    EXPECT_EQ(sequence(shown)[3], 3);
    // 0.05 s is 3 frames at 60 a second, and one more may pass before the change, so fewer than 5
    // are expected.
    EXPECT_LT(lengths[1], 5) << "0.05 s";
    EXPECT_EQ(lengths[3], 7) << "the default 0.1 s";
    EXPECT_EQ(a.animation->m_FixedDeltas.size(), 2u) << "an authored list is kept";
}

TEST(SpriteAnimation, AFilledListFollowsANewPrefix) {
    Animated a("star");
    a.run(2);
    // The list was left empty, so it was filled with one time for each of the four star frames.
    // Unlike an authored list, it is resized when the prefix changes.
    EXPECT_EQ(a.animation->m_FixedDeltas.size(), 4u);
    a.animation->set_m_NamePrefix("moon");
    EXPECT_EQ(a.animation->_SpriteNames.size(), 1u);
    EXPECT_EQ(a.animation->m_FixedDeltas.size(), 1u);
    // Steps on with the shorter lists after the switch from four frames to one; nothing is
    // compared afterwards.
    a.run(20);
}
