/*
 * Checks that read_text_file returns the content of regular files only, following links, and gives
 * no value for everything else.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using engine::read_text_file;
using engine::testing::Harness;
using engine::testing::TempFolder;

TEST(DataFile, OnlyRegularFilesAreRead) {
    Harness h;
    TempFolder folder;
    folder.write("Scenes/Menu.json", "{}");
    ::mkfifo((folder / "Scenes/Fifo.json").c_str(), 0644);
    // Reading this would never reach an end, and opening a pipe without a writer can block, so the
    // kind of file must be checked before any read.
    std::filesystem::create_symlink("/dev/zero", folder / "Scenes/Zero.json");
    std::filesystem::create_symlink(folder / "Scenes/Menu.json", folder / "Scenes/Link.json");
    std::filesystem::create_directory(folder / "Scenes/Folder.json");

    EXPECT_EQ(read_text_file(folder / "Scenes/Menu.json"), "{}");
    EXPECT_EQ(read_text_file(folder / "Scenes/Link.json"), "{}") << "a link to a file is read";
    EXPECT_EQ(read_text_file(folder / "Scenes/Missing.json"), std::nullopt);
    // Checked before the loop below, whose refusals are logged. A missing file stays quiet, while
    // something of the wrong kind is reported with its path.
    EXPECT_EQ(h.count_logged(engine::LogKind::Error), 0u) << "a missing file is no error";
    for (const char* name : {"Fifo.json", "Zero.json", "Folder.json"}) {
        EXPECT_EQ(read_text_file(folder / "Scenes" / name), std::nullopt) << name;
        EXPECT_TRUE(h.logged((folder / "Scenes" / name).string() + ": not a regular file")) << name;
    }
}

}  // namespace
