/*
 * Feeds skeleton JSON to Skeleton::parse and checks what comes back: parts, clips and sorted
 * events for sound data, or error texts and no skeleton for faulty data. two_parts supplies the
 * small sound skeleton that several tests patch or pose. Other tests read packaged skeleton files,
 * sample their clips with pose and measure how far parts move, how well body and tail stay
 * together, and whether pictures stay within what reach promises. The last test pins reach to
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/Skeleton.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Skeleton;
using nlohmann::json;

// The events stand out of time order and loop is not given, which lets the first test see both the
// sorting and that a clip loops by default.
json two_parts() {
    return json::parse(R"({
      "parts": [ {"name": "body"}, {"name": "arm", "parent": "body", "position": [1, 0]} ],
      "default": "wave",
      "animations": {
        "wave": {"duration": 2, "events": [{"time": 1.5, "name": "b"}, {"time": 0.5, "name": "a"}],
                 "motion": [{"part": "body", "kind": "spin", "cycles": 1}]}
      }
    })");
}

TEST(Skeleton, ReadsPartsClipsAndSortsEvents) {
    std::vector<std::string> errors;
    auto s = Skeleton::parse(two_parts(), errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(s->default_animation(), "wave");
    const auto* clip = s->find_clip("wave");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].name, "a");
    // Parents are held as indices into parts(), so the arm's "body" has become 0.
    EXPECT_EQ(s->parts()[1].parent, 0);
}

TEST(Skeleton, PartsNameTheirSpriteOrAPlainShape) {
    json data = two_parts();
    data["parts"][0]["shape"] = "ellipse";
    data["parts"][1]["sprite"] = "hero/arm";
    // The tail names neither a sprite nor a shape and so falls back to the box.
    data["parts"].push_back({{"name", "tail"}});
    std::vector<std::string> errors;
    auto s = Skeleton::parse(data, errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(s->parts()[0].sprite, "shapes/ellipse");
    EXPECT_EQ(s->parts()[1].sprite, "hero/arm");
    EXPECT_EQ(s->parts()[2].sprite, "shapes/box");
}

TEST(Skeleton, ReportsFaultsWithWhereTheyAre) {
    struct Case {
        const char* patch;  // merged into the sound skeleton
        const char* expected;
    } cases[] = {
        {R"({"animations": {"wave": {"duration": 0}}})", "duration must be above 0"},
        {R"({"animations": {"wave": {"duration": 1, "events": [{"time": 3, "name": "x"}]}}})",
         "lies outside the clip"},
        {R"({"animations": {"wave": {"motion": [{"part": "leg"}]}}})", "no part \"leg\""},
        {R"({"animations": {"wave": {"motion": [{"part": "body", "kind": "wobble"}]}}})",
         "unknown kind \"wobble\""},
        {R"({"parts": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "parent \"b\" is not an earlier part"},
        {R"({"parts": [{"name": "a", "shape": "star"}]})", "unknown shape"},
        {R"({"parts": [{"name": "a", "shape": "box", "sprite": "hero"}]})", "not both"},
        {R"({"parts": [{"name": "a", "size": "big"}]})", "part \"a\".size"},
        {R"({"default": "run"})", "no animation \"run\""},
        {R"({"colour": 1})", "unknown key \"colour\""},
    };
    for (const Case& c : cases) {
        json data = two_parts();
        // A merge patch joins objects key by key but replaces arrays whole. A new duration
        // therefore keeps wave's events, while a patch with "parts" drops body and arm, though
        // wave's motion still names body.
        data.merge_patch(json::parse(c.patch));
        std::vector<std::string> errors;
        EXPECT_FALSE(Skeleton::parse(data, errors)) << c.patch;
        // One patch can cause several faults, so the expected text is sought in all messages
        // joined, not in the first.
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.patch << " gave:\n" << all;
    }
}

TEST(Skeleton, ChildrenFollowTheirParentsMotion) {
    std::vector<std::string> errors;
    auto s = Skeleton::parse(two_parts(), errors);
    ASSERT_TRUE(s);
    // A quarter of the way through one spin the body has turned 90 degrees, carrying the arm.
    auto pose = s->pose({{s->find_clip("wave"), 0.5f}});
    ASSERT_EQ(pose.size(), 2u);
    EXPECT_NEAR(pose[0].rotation, 90, 1e-3);
    // The arm has no motion of its own: its offset (1, 0) turned by 90 degrees lands at (0, 1),
    // and it takes on the body's angle.
    EXPECT_NEAR(pose[1].position.x, 0, 1e-4);
    EXPECT_NEAR(pose[1].position.y, 1, 1e-4);
    EXPECT_NEAR(pose[1].rotation, 90, 1e-3);
}

// Adds up the differences in place, angle and scale over all parts. Dividing the angle by 90 makes
// a quarter turn weigh as much as one unit of distance, so a lone 4.5 degree turn gives 0.05. Both
// poses must have the same number of parts, as b is read up to a's size.
float pose_distance(const std::vector<engine::PartPose>& a,
                    const std::vector<engine::PartPose>& b) {
    float d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d += engine::Vec2::distance(a[i].position, b[i].position) +
             std::fabs(a[i].rotation - b[i].rotation) / 90 +
             engine::Vec2::distance(a[i].scale, b[i].scale);
    return d;
}

// Every packaged skeleton reads cleanly, and each of its clips visibly moves a part.
TEST(Skeleton, PackagedSkeletonsAreSoundAndEveryClipMoves) {
    auto dir = engine::testing::Harness::source_assets() / "Resources" / "Animations";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::vector<std::string> errors;
        auto s = Skeleton::parse(json::parse(*engine::read_text_file(entry.path())), errors);
        ASSERT_TRUE(s) << entry.path() << ": " << (errors.empty() ? "" : errors[0]);
        for (const auto& name : s->clip_names()) {
            const auto* clip = s->find_clip(name);
            // Eight samples are compared with the clip's start. Dividing by 8.5 instead of 8 keeps
            // them off whole eighths, where a motion of eight cycles would be back at its start
            // each time.
            float most = 0;
            for (int i = 1; i <= 8; ++i)
                most = std::max(most, pose_distance(s->pose({{clip, 0}}),
                                                    s->pose({{clip, clip->duration * i / 8.5f}})));
            EXPECT_GT(most, 0.05f) << entry.path() << ": " << name << " barely moves";
        }
    }
    // An empty folder would pass the loop without checking a thing.
    EXPECT_GT(files, 0);
}

// The title's dinosaur swims with its tail on: in no clip does the body drift away from it.
TEST(Skeleton, TitleDinosaurKeepsItsTailInEveryClip) {
    auto path = engine::testing::Harness::source_assets() / "Resources/Animations/TitleDino.json";
    std::vector<std::string> errors;
    auto s = Skeleton::parse(json::parse(*engine::read_text_file(path)), errors);
    ASSERT_TRUE(s);
    // Finds the two parts by name through each pose entry's part index and measures between their
    // positions, whatever their angle or scale.
    auto gap = [&](const std::vector<engine::PartPose>& pose) {
        engine::Vec2 at[2];
        for (const auto& p : pose)
            for (int i = 0; i < 2; ++i)
                if (s->parts()[p.part].name == (i == 0 ? "body" : "tail")) at[i] = p.position;
        return engine::Vec2::distance(at[0], at[1]);
    };
    // Posing with no clips gives the rest pose, whose distance the clips are held to.
    float rest = gap(s->pose({}));
    for (const auto& name : s->clip_names()) {
        const auto* clip = s->find_clip(name);
        for (int i = 0; i <= 8; ++i)
            EXPECT_NEAR(gap(s->pose({{clip, clip->duration * i / 8}})), rest, 0.1f) << name;
    }
}

}  // namespace

namespace {

// Where a posed part's picture reaches from the skeleton's origin, corner by corner.
float farthest_corner(const engine::PartPose& p, engine::Vec2 size) {
    // Follows the four corners: half the size, scaled, then turned, then moved by the part's
    // position. An unturned, unscaled 6 by 8 picture at the origin has a corner at (3, 4) and
    // gives 5.
    float most = 0;
    float r = p.rotation * engine::kDegToRad;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            engine::Vec2 c{sx * size.x * p.scale.x, sy * size.y * p.scale.y};
            engine::Vec2 turned{c.x * std::cos(r) - c.y * std::sin(r),
                                c.x * std::sin(r) + c.y * std::cos(r)};
            most = std::max(most, (p.position + turned).length());
        }
    return most;
}

// Culling trusts the reach: no pose of the packaged skeletons, clip by clip or all mixed, may
// carry a part beyond it.
TEST(Skeleton, NoPoseReachesBeyondTheReachOfItsClips) {
    auto dir = engine::testing::Harness::source_assets() / "Resources" / "Animations";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::vector<std::string> errors;
        auto s = Skeleton::parse(json::parse(*engine::read_text_file(entry.path())), errors);
        ASSERT_TRUE(s) << entry.path();
        // The list starts with one empty mix, which collects every clip, and each clip also gets a
        // mix of its own: idle and walk would give {idle, walk}, {idle}, {walk}. front() is
        // fetched anew each time because push_back may move the vectors.
        std::vector<std::vector<const engine::SkeletonClip*>> mixes{{}};
        for (const auto& name : s->clip_names()) {
            mixes.push_back({s->find_clip(name)});
            mixes.front().push_back(s->find_clip(name));
        }
        for (const auto& mix : mixes) {
            float reach = s->reach(mix);
            for (int step = 0; step < 40; ++step) {
                std::vector<std::pair<const engine::SkeletonClip*, float>> at;
                // Clips of different lengths are each sampled at the same fraction of their own
                // duration, from 0 to 39/40.
                for (const auto* clip : mix) at.emplace_back(clip, clip->duration * step / 40.0f);
                for (const auto& p : s->pose(at))
                    EXPECT_LE(farthest_corner(p, s->parts()[p.part].size), reach + 1e-4f)
                        << entry.path().filename() << " part " << s->parts()[p.part].name;
            }
        }
    }
}

// The reach is as tight as the motions allow, so culling still leaves out what is off screen.
TEST(Skeleton, ReachAddsUpOffsetsSwingsAndGrowth) {
    struct Case {
        const char* name;
        const char* parts;
        const char* motion;
        float reach;
    };
    // A 6 by 8 picture has a half diagonal of 5. Bobbing by 0.5 adds to that, giving 5.5. Under a
    // parent pulsing by 0.5, both the child's offset (3, 4), of length 5, and its picture grow 1.5
    // times, giving 7.5 + 7.5 = 15. Turning a part of no size in place leaves it 5 from the
    // origin.
    const Case cases[] = {
        {"still", R"([{"name": "a", "size": [6, 8]}])", "[]", 5},
        {"bobbing", R"([{"name": "a", "size": [6, 8]}])",
         R"([{"part": "a", "kind": "bob", "amount": 0.5}])", 5.5f},
        {"child of a pulsing parent",
         R"([{"name": "a", "size": [0, 0]}, {"name": "b", "parent": "a", "position": [3, 4],
             "size": [6, 8]}])",
         R"([{"part": "a", "kind": "pulse", "amount": 0.5}])", 5 * 1.5f + 5 * 1.5f},
        {"turning only", R"([{"name": "a", "position": [3, 4], "size": [0, 0]}])",
         R"([{"part": "a", "kind": "rotate", "amount": 90}])", 5},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto s =
            Skeleton::parse(json::parse(std::string(R"({"parts": )") + c.parts +
                                        R"(, "animations": {"go": {"motion": )" + c.motion + "}}}"),
                            errors);
        ASSERT_TRUE(s) << c.name << ": " << (errors.empty() ? "" : errors[0]);
        EXPECT_NEAR(s->reach({s->find_clip("go")}), c.reach, 1e-4f) << c.name;
    }
}

}  // namespace
