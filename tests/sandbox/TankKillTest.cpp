#include <gtest/gtest.h>

#include "tools/tankkill/KillLoop.h"

// A short run of the kill tool: every restart after a SIGKILL in the middle of saving finds
// one whole save, the last finished one or the one under way.
TEST(TankKill, EveryRestartFindsOneWholeSave) {
    auto dir = std::filesystem::temp_directory_path() /
               ("dinosea-tank-kill-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto r = tank_kill::Run(dir, 12, 5);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.kills, 12);
    EXPECT_EQ(r.mixed, 0);
    EXPECT_EQ(r.wrong, 0);
    for (const auto& p : r.problems) ADD_FAILURE() << p;
}
