#include <gtest/gtest.h>

#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "levels/common/CloseUpFrame.h"
#include "tests/levels/support/LevelRun.h"

// On the way back every close-up gives the level its music again; the penguin's lets the
// entry jingle play out.
TEST(CloseUpFrame, LeavingBringsTheLevelMusicBackAndStopsTheJingleUnlessItIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "jingle kept" : "jingle stopped");
        level_test::LevelRun run;
        ASSERT_TRUE(run.load(level_test::json::array()));
        auto& audio = dinosea::App::MgrAudio();
        audio.Play("bgm2", true, 1, 1);
        dinosea::close_up::EnterMusic();
        run.step();
        EXPECT_FALSE(audio.IsPlaying("bgm2"));
        EXPECT_TRUE(audio.IsPlaying("bgm_game"));
        ASSERT_TRUE(audio.IsPlaying("start_game"));
        dinosea::close_up::LeaveMusic(keep);
        run.step();
        EXPECT_TRUE(audio.IsPlaying("bgm2"));
        EXPECT_FALSE(audio.IsPlaying("bgm_game"));
        EXPECT_EQ(audio.IsPlaying("start_game"), keep);
    }
}
