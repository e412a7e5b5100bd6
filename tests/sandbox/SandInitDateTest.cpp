#include <gtest/gtest.h>

#include "framework/app/App.h"
#include "framework/managers/MgrPrefab.h"
#include "frontend/dialogs/ConfirmView.h"
#include "sandbox/support/TankRun.h"
#include "support/SceneQueries.h"

using namespace tank_test;
using engine::AudioEventKind;
using engine::Vec2;

namespace {

// The music heard in the aquarium: the three pieces, their starts and stops, with times in
// seconds from the scene's start.
struct Heard {
    AudioEventKind kind;
    std::string clip;
    double at;
    // Loop and volume are compared for starts only; expected stops leave them at their defaults.
    bool loop = false;
    float volume = 0;
};

// The first start of amb_water is time zero, so it has to come before the pieces in the recording:
// a piece started at time t is kept as t - start.
std::vector<Heard> music(const engine::RecordingAudioBackend& audio) {
    double start = -1;
    std::vector<Heard> out;
    for (const auto& e : audio.events()) {
        // The check on start keeps a later amb_water start from moving the zero point.
        if (e.kind == AudioEventKind::Start && e.clip == "amb_water" && start < 0) start = e.time;
        const bool piece = e.clip == "bgm_game" || e.clip == "bgm2" || e.clip == "bgm";
        if (!piece || (e.kind != AudioEventKind::Start && e.kind != AudioEventKind::Stop)) continue;
        out.push_back({e.kind, e.clip, e.time - start, e.loop, e.volume});
    }
    return out;
}

// Only the root of the aquarium, with nothing saved and nothing to restore.
nlohmann::json bare_root_scene() {
    return {{"objects", {{{"name", "SandRoot"}, {"components", {{{"type", "SandInitDate"}}}}}}}};
}

}  // namespace

TEST(SandMusic, PiecesFollowEachOtherAndTheCycleComesRoundAgain) {
    TankRun run;
    ASSERT_TRUE(run.h.load_scene_data("aquarium", bare_root_scene()));
    // One cycle lasts 437 s, so this runs 879 s: two whole cycles and enough of the third to hear
    // bgm_game start at 876.
    run.run_for(2 * 437 + 5);
    std::vector<Heard> heard = music(run.audio());
    // Stops of the one-shot "bgm" are its own end, not the cycle's: leave them out.
    std::erase_if(heard,
                  [](const Heard& h) { return h.clip == "bgm" && h.kind == AudioEventKind::Stop; });

    // Each cycle repeats the one before, 437 s later: bgm2 starts at 117 and again at 554. A
    // stopped piece is followed by 15 s without a new one, as from 102 to 117.
    const Heard expected[] = {
        {AudioEventKind::Start, "bgm_game", 2, true, 0.6f},
        {AudioEventKind::Stop, "bgm_game", 102},
        {AudioEventKind::Start, "bgm2", 117, true, 0.6f},
        {AudioEventKind::Stop, "bgm2", 247},
        {AudioEventKind::Start, "bgm", 262, false, 0.25f},
        {AudioEventKind::Start, "bgm_game", 439, true, 0.6f},
        {AudioEventKind::Stop, "bgm_game", 539},
        {AudioEventKind::Start, "bgm2", 554, true, 0.6f},
        {AudioEventKind::Stop, "bgm2", 684},
        {AudioEventKind::Start, "bgm", 699, false, 0.25f},
        {AudioEventKind::Start, "bgm_game", 876, true, 0.6f},
    };
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].clip, expected[i].clip);
        EXPECT_EQ(heard[i].kind, expected[i].kind);
        EXPECT_NEAR(heard[i].at, expected[i].at, 0.05);
        if (expected[i].kind == AudioEventKind::Start) {
            EXPECT_EQ(heard[i].loop, expected[i].loop);
            EXPECT_FLOAT_EQ(heard[i].volume, expected[i].volume);
        }
    }
    // A stopped piece is taken up again by its own sound, not by a second one.
    EXPECT_EQ(test_support::count_named("Audio:bgm_game"), 1u);
    EXPECT_EQ(test_support::count_named("Audio:bgm2"), 1u);
}

// A first visit: the tabs, then the items, open step by step, and the first item pulled out
// ends the guide.
TEST(SandGuide, FirstVisitOpensTabsThenItemsThenEverything) {
    TankRun run;
    ASSERT_TRUE(run.open(true));
    SandInitDate& root = *run.root();
    // The delays of 2.0 s and 3.5 s below are both counted from here. The drag and the half second
    // that follow run inside the first of them.
    const double restored = engine::Time::now();
    auto since = [&](double t0) { return engine::Time::now() - t0; };
    // Both hands are destroyed during the guide. A Ref shows that by testing false, where a raw
    // pointer would dangle.
    engine::Ref<engine::GameObject> tapHand = run.object("Main Camera/Bar/FingerGuide1");
    engine::Ref<engine::GameObject> slideHand = run.object("Main Camera/Bar/FingerGuide2");
    engine::GameObject* camera = run.object("Main Camera");
    ASSERT_TRUE(tapHand && slideHand);
    EXPECT_TRUE(root.isOpenTutorial);

    // The sea does not pan while the guide runs.
    const float camX = camera->transform().position().x;
    run.drag_screen({1000, 600}, {300, 600}, 6);
    run.run_for(0.5f);
    EXPECT_FLOAT_EQ(camera->transform().position().x, camX);

    // The 3 only bounds the wait; the next line checks the real delay.
    ASSERT_TRUE(run.run_until([&] { return tapHand->active_self(); }, 3));
    EXPECT_NEAR(since(restored), 2.0, 0.05) << "the tapping hand shows 2 s after the fade-in";
    EXPECT_FALSE(root.isMenuControl);

    // Too early: the decorations tab does not answer.
    run.tab(1);
    EXPECT_FALSE(run.object("Main Camera/Bar/StripDecorate")->active_self());
    EXPECT_TRUE(tapHand);

    ASSERT_TRUE(run.run_until([&] { return root.isMenuControl; }, 2));
    // This is 1.5 s after the tapping hand appeared, since both are measured from the same moment.
    EXPECT_NEAR(since(restored), 3.5, 0.05);
    EXPECT_TRUE(run.h.logged("Open menu control "));
    EXPECT_FALSE(root.isControl);

    run.tab(0);
    // The items unlock 2 s after this tap, so the early attempt below and its 0.3 s fall inside
    // that wait.
    const double tapped = engine::Time::now();
    EXPECT_TRUE(run.object("Main Camera/Bar/StripCoral")->active_self());
    EXPECT_FALSE(root.isMenuControl) << "one tab tap only while the guide runs";
    run.step();
    EXPECT_FALSE(tapHand) << "the tapping hand goes";
    EXPECT_TRUE(slideHand->active_in_hierarchy()) << "the sliding hand shows";

    // Too early: the items do not answer yet.
    run.place(5, {0, -4});
    run.run_for(0.3f);
    EXPECT_TRUE(root.coratList.empty());
    EXPECT_TRUE(root.isOpenTutorial);

    ASSERT_TRUE(run.run_until([&] { return root.isControl; }, 2));
    EXPECT_NEAR(since(tapped), 2.0, 0.05);
    EXPECT_TRUE(run.h.logged("Open"));
    EXPECT_FALSE(root._MeunSliderCo->enabled()) << "the strip stays put until the first item";

    run.place(5, {0, -4});
    run.run_for(0.2f);
    EXPECT_EQ(root.coratList.size(), 1u);
    EXPECT_FALSE(root.isOpenTutorial);
    EXPECT_FALSE(slideHand) << "the sliding hand goes with the first item";
    EXPECT_TRUE(root.isControl);
    // The tab tap had switched this off; the end of the guide switches it on again.
    EXPECT_TRUE(root.isMenuControl);
    EXPECT_TRUE(root._ScrenceSliderCo->enabled());
    EXPECT_TRUE(root._MeunSliderCo->enabled());

    // This is the same drag that left the camera still at the start. The finger goes left, so the
    // camera moves right.
    run.drag_screen({1000, 600}, {300, 600}, 6);
    run.run_for(2);
    EXPECT_GT(camera->transform().position().x, camX + 1) << "the sea pans now";
}

TEST(SandGuide, ASavedTankSkipsTheGuideAndOpensWhenTheBarIsShown) {
    TankRun run;
    // The save has to be there before the aquarium opens, because it is what makes the root skip
    // the guide.
    TankRun::save_far_decoration();
    ASSERT_TRUE(run.open(true));
    SandInitDate& root = *run.root();
    const double restored = engine::Time::now();
    EXPECT_FALSE(root.isOpenTutorial);
    ASSERT_TRUE(run.run_until([&] { return root.isControl; }, 4));
    EXPECT_NEAR(engine::Time::now() - restored, 2.4, 0.05);
    EXPECT_TRUE(root.isMenuControl);
    // Unlike after a first visit, the hands are still in the scene here and merely inactive.
    EXPECT_FALSE(run.object("Main Camera/Bar/FingerGuide1")->active_self());
    EXPECT_FALSE(run.object("Main Camera/Bar/FingerGuide2")->active_self());
}

// While the saved tank comes back one item a frame, the lists hold only part of it: neither the
// back key nor the dialog's yes may write them.
TEST(SandRestore, NothingIsSavedUntilTheWholeTankIsBack) {
    SharedDataFolder data;
    TankRun run(data.dir());
    dinosea::SavedKind corals{"coralFile.txt", "Coral", {}};
    for (int i = 0; i < 80; ++i)
        corals.items.push_back(
            {i % 3, "Coral", -480, i, {-28 + 0.7f * static_cast<float>(i), -5.08f, 0}, true});
    ASSERT_EQ(dinosea::TankSaveFiles(engine::FileStore::instance()).Write({corals}), "");
    ASSERT_TRUE(run.h.load_scene("aquarium"));
    run.step(10);
    ASSERT_FALSE(run.root()->restored());

    run.hold_back(3);
    run.step(5);
    EXPECT_TRUE(engine::GameObject::find_all_of_type<dinosea::ConfirmView>().empty())
        << "the back key waits for the restore";

    // The dialog opened another way: its yes leaves, but writes nothing.
    ASSERT_NE(dinosea::App::MgrPrefab().CreateConfirmView(), nullptr);
    run.step(20);
    ASSERT_FALSE(run.root()->restored());
    engine::GameObject* yes = run.object("UI/ConfirmView/Panel/Yes");
    ASSERT_NE(yes, nullptr);
    run.tap_widget(*yes);
    EXPECT_FALSE(run.h.logged("Tank saved"));
    engine::FileStore stored(data.store());
    std::vector<std::string> problems;
    EXPECT_EQ(dinosea::TankSaveFiles(stored).Read("coralFile.txt", "Coral", 22, problems).size(),
              80u);
}

// A save that fails once its commit mark is down (the disk filling up, say) is finished by the
// next start, and the log says so rather than that the previous tank is kept.
TEST(SandSave, ASaveThatFailsAfterItsCommitIsReportedAsFinishedNextTime) {
    SharedDataFolder data;
    {
        TankRun run(data.dir());
        ASSERT_TRUE(run.open_ready());
        run.tab(0);
        run.place(5, {-3, -4});
        run.run_for(1.5f);
        ASSERT_EQ(run.root()->coratList.size(), 1u);
        // The coral file cannot be written where it belongs; its staging file can.
        std::filesystem::create_directories(data.store() / ".coralFile.txt.tmp");
        run.hold_back(3);
        run.step(20);
        engine::GameObject* yes = run.object("UI/ConfirmView/Panel/Yes");
        ASSERT_NE(yes, nullptr);
        run.tap_widget(*yes);
        EXPECT_TRUE(run.h.logged("the next start finishes it"));
        EXPECT_FALSE(run.h.logged("the previous tank is kept"));
    }
    std::filesystem::remove_all(data.store() / ".coralFile.txt.tmp");
    TankRun again(data.dir());
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.root()->coratList.size(), 1u);
    EXPECT_EQ(again.root()->decorateList.size(), 1u);
}
