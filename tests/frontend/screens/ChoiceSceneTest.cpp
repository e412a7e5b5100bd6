/*
 * Plays the level map headlessly and checks what a tap on one of its entries sets off: the cheer,
 * the voice, the music, the loading screen and the scene that follows. The Map fixture enters from
 * the title scene, loads the packaged map with renamed targets and lets each test decide whether
 * those targets exist. The tests then touch entries through FrontDoorRun and read the result from
 * the log, the recorded audio events, the scenes passed through and the entries that still take
 * touches.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "frontend/screens/ChoiceScene.h"
#include "frontend/screens/HitArea.h"
#include "frontend/support/FrontDoorRun.h"

using dinosea::ChoiceScene;
using dinosea::HitArea;
using front_test::FrontDoorRun;

namespace {

const std::vector<std::string> kEntries = {"Turtle", "Jellyfish", "Penguin",
                                           "Shark",  "Crocodile", "Aquarium"};

// The packaged map with each entry pointed at a fixture scene of its own ("fixture_s_1intro"...),
// entered from the title so its music is already playing. The targets exist only when
// `with_targets` is set (as one-object placeholders), whichever level scenes the game ships.
struct Map {
    explicit Map(bool with_targets) {
        if (with_targets)
            run.h.engine().scenes().add_source(
                [](const std::string& name) -> std::optional<engine::DataText> {
                    // Names without the prefix get nullopt, so this source does not answer for
                    // "title", "choice" or "Loading".
                    if (name.starts_with(kFixture))
                        return engine::DataText{R"({"objects": [{"name": "Arrived"}]})", name};
                    return std::nullopt;
                });
        EXPECT_TRUE(run.start("title"));
        run.step();
        EXPECT_TRUE(run.load_data("choice", fixture_map()));
        run.step(2);
    }
    // Reads the map from the source assets; parse throws on a missing or malformed file, which
    // fails the test before any tap.
    static nlohmann::json fixture_map() {
        auto path = engine::testing::Harness::source_assets() / "Scenes" / "choice.json";
        std::ifstream in(path);
        nlohmann::json map = nlohmann::json::parse(in);
        retarget(map);
        return map;
    }
    // Walks the whole tree and puts the prefix before the sceneName of each ChoiceScene:
    // "s_1intro" becomes "fixture_s_1intro". A ChoiceScene without that field stays as it is.
    static void retarget(nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("type", std::string()) == "ChoiceScene" && node.contains("fields") &&
                node["fields"].contains("sceneName"))
                node["fields"]["sceneName"] =
                    kFixture + node["fields"]["sceneName"].get<std::string>();
            // The walk also meets the value just rewritten, but a string is neither object nor
            // array, so it is not prefixed twice.
            for (auto& [key, value] : node.items()) retarget(value);
        } else if (node.is_array()) {
            for (auto& value : node) retarget(value);
        }
    }
    static constexpr const char* kFixture = "fixture_";
    engine::GameObject& entry(const std::string& name) { return *run.object("UI/" + name); }
    ChoiceScene& choice(const std::string& name) {
        return *entry(name).get_component<ChoiceScene>();
    }
    // Keeps the order of kEntries, so the result can be compared directly with the full list.
    std::vector<std::string> touchable() {
        std::vector<std::string> out;
        for (const auto& e : kEntries)
            if (HitArea::IsEnabled(entry(e))) out.push_back(e);
        return out;
    }
    // The last event alone decides: a final Stop, or no event at all, means silence.
    bool bgm_sounding() {
        auto events = run.audio().events_of("bgm");
        return !events.empty() && events.back().kind != engine::AudioEventKind::Stop;
    }
    FrontDoorRun run;
};

}  // namespace

TEST(ChoiceScene, AnEntryWhoseSceneIsMissingSaysSoAndLeavesTheMapUsable) {
    Map m(false);
    m.run.tap(m.entry("Shark"));
    ASSERT_TRUE(m.run.h.logged("\"fixture_s_4intro\", which is missing"));
    EXPECT_EQ(m.touchable(), kEntries) << "every entry takes taps again";
    EXPECT_FALSE(m.choice("Shark").isClick);
    // Three seconds outlast the two-second happyTime checked for the Turtle below, so a load that
    // came late would show here.
    m.run.run_for(3);
    ASSERT_EQ(m.run.scene(), "choice") << "the map's entries are gone with it";
    EXPECT_TRUE(m.bgm_sounding()) << "the map keeps its music";

    m.run.tap(m.entry("Penguin"));
    EXPECT_TRUE(m.run.h.logged("\"fixture_s_3intro\", which is missing"));
    m.run.run_for(1);  // the click sound plays out
    m.run.tap(m.entry("Shark"));
    // Shark, Penguin and Shark again make three; an entry left clicked after its failed load would
    // not answer the last tap.
    EXPECT_EQ(m.run.starts_of("choose_button"), 3u) << "each tap is answered";
    EXPECT_EQ(m.run.scene(), "choice");
}

// With 0 frames apart two fingers land on Turtle and Jellyfish in the same frame. With 6, Turtle
// is tapped first, then Jellyfish and Turtle again while the first tap is still being played out.
// Turtle must win both times.
TEST(ChoiceScene, TwoEntriesTappedTogetherOrInQuickSuccessionLoadOneScene) {
    for (int frames_apart : {0, 6}) {
        SCOPED_TRACE(frames_apart);
        Map m(true);
        auto& input = m.run.h.engine().service<engine::Input>();
        input.inject_touch_down(0, FrontDoorRun::centre_of(m.entry("Turtle")));
        if (frames_apart == 0)
            input.inject_touch_down(1, FrontDoorRun::centre_of(m.entry("Jellyfish")));
        m.run.step();
        input.inject_touch_up(0, FrontDoorRun::centre_of(m.entry("Turtle")));
        if (frames_apart == 0)
            input.inject_touch_up(1, FrontDoorRun::centre_of(m.entry("Jellyfish")));
        // One frame handles the release; the second case adds six, seven in all, before the next
        // taps.
        m.run.step(1 + frames_apart);
        if (frames_apart) {
            m.run.tap(m.entry("Jellyfish"));
            m.run.tap(m.entry("Turtle"));
        }
        EXPECT_TRUE(m.choice("Turtle").isClick);
        EXPECT_FALSE(m.choice("Jellyfish").isClick);
        EXPECT_EQ(m.run.starts_of("choose_button"), 1u);
        std::size_t cheers = 0;
        // The comparison adds 1 for each matching line, so a second answer from Turtle would make
        // the sum 2.
        for (const auto& line : m.run.h.log()) cheers += line.text == "ChoiceScene: Turtle";
        EXPECT_EQ(cheers, 1u) << "a tapped entry answers once";
        // The tapped entry keeps its hit area, so it is isClick, not the hit area, that has to
        // hold back a second tap on it.
        EXPECT_EQ(m.touchable(), (std::vector<std::string>{"Turtle"}));
        ASSERT_TRUE(m.run.run_until_scene("fixture_s_1intro", 5));
        EXPECT_EQ(m.run.scenes_seen().back(), "fixture_s_1intro");
    }
}

TEST(ChoiceScene, ALevelEntryCheersSpeaksAndLoadsBehindTheLoadingScreenAfterItsHappyTime) {
    Map m(true);
    auto& turtle = m.choice("Turtle");
    ASSERT_FLOAT_EQ(turtle.happyTime, 2);
    // Taken before the tap, whose two frames therefore count towards the times below; the
    // tolerance of 0.05 s leaves room for that.
    double tapped = engine::Time::now();
    m.run.tap(m.entry("Turtle"));
    EXPECT_EQ(turtle.playSkelet->current_animation(), "kaixin");
    EXPECT_TRUE(m.run.run_until([&] { return m.run.starts_of("1_tort_happy1") == 1; }, 1));
    EXPECT_NEAR(engine::Time::now() - tapped, 0.4, 0.05);
    // The result can be ignored: if the music never stopped, the full three seconds would pass and
    // the time check below would fail.
    m.run.run_until([&] { return !m.bgm_sounding(); }, 3);
    EXPECT_NEAR(engine::Time::now() - tapped, 2.0, 0.05) << "the music stops with the load";
    EXPECT_EQ(turtle.playSkelet->current_animation(), "kaixin") << "no idle after the tap";
    ASSERT_TRUE(m.run.run_until_scene("fixture_s_1intro", 3));
    auto seen = m.run.scenes_seen();
    // Only the last three scenes are compared, because the run has also noted "title" on its way
    // to the map.
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"choice", "Loading", "fixture_s_1intro"}));
}

// The sandbox entry has its own timing: Loading comes 0.8 + 0.3 = 1.1 s after the tap whether
// happyTime is 0.8 or 2.0.
TEST(ChoiceScene, TheSandboxEntryStopsTheTitleMusicEvenWithALongHappyTime) {
    for (float happy : {0.8f, 2.0f}) {
        SCOPED_TRACE(happy);
        Map m(true);
        m.choice("Aquarium").happyTime = happy;
        double tapped = engine::Time::now();
        m.run.tap(m.entry("Aquarium"));
        EXPECT_EQ(m.run.starts_of("1_tort_happy1"), 0u);
        ASSERT_TRUE(m.run.run_until_scene("Loading", 3));
        EXPECT_NEAR(engine::Time::now() - tapped, 0.8 + 0.3, 0.05);
        ASSERT_TRUE(m.run.run_until_scene("fixture_aquarium", 3));
        // Two more seconds in the sandbox give music that was started or left on time to show in
        // the events.
        m.run.run_for(2);
        EXPECT_FALSE(m.bgm_sounding()) << "the title music must not play on in the sandbox";
    }
}

// The run's seed is fixed, so the random idles repeat from run to run. Twelve samples a second
// apart must include the base loop "idle" and at least one other, all of them listed in
// idleLongName.
TEST(ChoiceScene, IdleVariationsQueueARandomIdleThenTheBaseLoop) {
    Map m(true);
    auto& croc = m.choice("Crocodile");
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        m.run.run_for(1);
        seen.insert(croc.playSkelet->current_animation());
    }
    EXPECT_TRUE(seen.count("idle"));
    EXPECT_GE(seen.size(), 2u) << "some idle variation showed";
    for (const auto& name : seen)
        EXPECT_NE(std::find(croc.idleLongName.begin(), croc.idleLongName.end(), name),
                  croc.idleLongName.end())
            << name;
}
