/*
 * Checks that a saved tank survives restarts, saves cut short and damaged files. The tests write
 * kinds through TankSaveFiles into a FileStore on a private temporary folder, reopen the store and
 * compare what is read back. A save goes through "pending-" files and a commit mark in
 * tankCommit.txt; Recover, run on the reopened store before reading, drops or finishes one that
 * stopped midway. The damage tests spoil stored values or raw bytes instead, and expect the rest
 * to stay readable and the bad file to be kept under a ".damaged-" name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/testing/Harness.h"
#include "sandbox/TankSaveFiles.h"

using dinosea::SavedItem;
using dinosea::SavedKind;
using dinosea::TankSaveFiles;
namespace fs = std::filesystem;

namespace {

class TankFiles : public testing::Test {
  protected:
    // The process id separates test processes running side by side, and the counter separates
    // fixtures within one process. Clearing the folder first removes what an earlier process with
    // the same id may have left.
    TankFiles() {
        static int n = 0;
        dir = fs::temp_directory_path() /
              ("dinosea-tankfiles-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        reopen();
    }
    ~TankFiles() override { fs::remove_all(dir); }

    // A fresh store on the same folder, as after a restart.
    engine::FileStore& reopen() {
        // Destroys the old store before the new one opens the folder; the assignment alone would
        // have both alive for a moment. References to the old store dangle from here on, so a
        // TankSaveFiles made before the call must not be used after it.
        store.reset();
        store = std::make_unique<engine::FileStore>(dir);
        return *store;
    }
    // The values tell items apart: with x0 200, item 2 is named "Item2", has prefabMaxLayer 3 and
    // stands at x 202. The template number i % 3 stays within the 22 that read() allows.
    static SavedKind kind(const std::string& file, const std::string& tag, int n, float x0 = 0) {
        SavedKind k{file, tag, {}};
        for (int i = 0; i < n; ++i)
            k.items.push_back({i % 3,
                               "Item" + std::to_string(i),
                               i - 200,
                               i + 1,
                               {x0 + static_cast<float>(i), -5.08f, 0},
                               true});
        return k;
    }
    // A count of zero still hands over its kind, with no items, which is how a save learns that
    // the kind's old file has to go.
    static std::vector<SavedKind> tank(int tiddlers, int lunkers, int corals, int decorations,
                                       float x0 = 0) {
        return {kind("tiddleFile.txt", "Tiddler", tiddlers, x0),
                kind("lunkerFile.txt", "Lunker", lunkers, x0),
                kind("coralFile.txt", "Coral", corals, x0),
                kind("decorateFile.txt", "Decorate", decorations, x0)};
    }
    // Replaces the contents of `problems` rather than adding to them.
    std::vector<SavedItem> read(const std::string& file, const std::string& tag,
                                std::vector<std::string>* problems = nullptr) {
        std::vector<std::string> p;
        TankSaveFiles files(*store);
        auto items = files.Read(file, tag, 22, p);
        if (problems) *problems = p;
        return items;
    }
    // Goes around the store to put exact bytes on disk. The temporary stream closes at the end of
    // the statement, so the bytes are written out before the caller reopens the store.
    void write_raw(const std::string& file, const std::string& text) {
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    static const std::vector<std::string>& all_files() {
        static const std::vector<std::string> f = {"tiddleFile.txt", "lunkerFile.txt",
                                                   "coralFile.txt", "decorateFile.txt"};
        return f;
    }

    // Declared before `store`, so it is built first and destroyed last.
    engine::testing::Harness harness;  // the engine the store logs through
    fs::path dir;
    std::unique_ptr<engine::FileStore> store;
};

}  // namespace

TEST_F(TankFiles, ASaveWritesOneFilePerNonEmptyKindAndReadsBackInOrder) {
    TankSaveFiles files(*store);
    // An empty string from Write means success; otherwise the text shows up in the failure.
    ASSERT_EQ(files.Write(tank(2, 0, 3, 0)), "");
    EXPECT_TRUE(fs::exists(dir / "coralFile.txt"));
    EXPECT_TRUE(fs::exists(dir / "tiddleFile.txt"));
    EXPECT_FALSE(fs::exists(dir / "lunkerFile.txt"));
    EXPECT_FALSE(fs::exists(dir / "decorateFile.txt"));
    EXPECT_FALSE(fs::exists(dir / "tankCommit.txt"));
    EXPECT_FALSE(fs::exists(dir / "pending-coralFile.txt"));

    reopen();
    // Reads the stored keys directly: the count sits under the kind's tag, and an item's fields
    // under the field name with the index joined on, as in prefabName2.
    EXPECT_EQ(store->load<int>("coralFile.txt?tag=Coral"), 3);
    EXPECT_EQ(store->load<int>("tiddleFile.txt?tag=Tiddler"), 2);
    EXPECT_EQ(store->load<std::string>("coralFile.txt?tag=prefabName2"), "Item2");
    auto corals = read("coralFile.txt", "Coral");
    ASSERT_EQ(corals.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(corals[static_cast<std::size_t>(i)].prefabMaxLayer, i + 1);
        EXPECT_FLOAT_EQ(corals[static_cast<std::size_t>(i)].prefabPosition.x,
                        static_cast<float>(i));
    }
}

TEST_F(TankFiles, ShrinkingAKindLeavesNoStaleItemsAndEmptyingItDeletesTheFile) {
    TankSaveFiles files(*store);
    ASSERT_EQ(files.Write(tank(0, 0, 5, 2)), "");
    ASSERT_EQ(files.Write(tank(0, 0, 3, 0)), "");
    reopen();
    EXPECT_EQ(read("coralFile.txt", "Coral").size(), 3u);
    // Read stops at the count of 3 or not, but this looks for the fifth item's own key, so
    // leftovers hidden behind a smaller count are caught too.
    EXPECT_FALSE(store->load<int>("coralFile.txt?tag=uniqueID4").has_value());
    EXPECT_FALSE(fs::exists(dir / "decorateFile.txt"));
    ASSERT_EQ(TankSaveFiles(*store).Write(tank(0, 0, 0, 0)), "");
    for (const auto& f : all_files()) EXPECT_FALSE(fs::exists(dir / f)) << f;
}

TEST_F(TankFiles, ASaveCutShortIsDroppedBeforeItsMarkAndFinishedAfterIt) {
    // Unmarked, the old tank must come back (one of each kind, from x 100); marked, the new one
    // (2, 0, 3 and 1 items, from x 200).
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "after the mark" : "before the mark");
        fs::remove_all(dir);
        fs::create_directories(dir);
        reopen();
        ASSERT_EQ(TankSaveFiles(*store).Write(tank(1, 1, 1, 1, 100)), "");
        // What a save leaves behind when it stops at one of its steps: the new kinds staged
        // (one of them already moved into place), with or without the commit mark.
        engine::FileStore staging(dir);
        TankSaveFiles stage(staging);
        auto next = tank(2, 0, 3, 1, 200);
        // Lunkers are staged as well, with a count of 0 and "empty" set to true, since after the
        // mark the old lunker has to disappear.
        for (const auto& k : next) {
            std::string p = "pending-" + k.file;
            engine::FileStore::Batch b(staging);
            staging.save(p + "?tag=" + k.countTag, static_cast<int>(k.items.size()));
            for (int i = 0; i < static_cast<int>(k.items.size()); ++i) {
                const auto& it = k.items[static_cast<std::size_t>(i)];
                auto key = [&](const char* n) { return p + "?tag=" + n + std::to_string(i); };
                staging.save(key("uniqueID"), it.uniqueID);
                staging.save(key("prefabName"), it.prefabName);
                staging.save(key("prefabLayer"), it.prefabLayer);
                staging.save(key("prefabMaxLayer"), it.prefabMaxLayer);
                staging.save(key("prefabPosition"), it.prefabPosition);
                staging.save(key("active"), it.active);
            }
            staging.save(p + "?tag=empty", k.items.empty());
            staging.save(p + "?tag=countTag", k.countTag);
            b.commit();
        }
        if (marked) {
            // The mark comes after all the staged kinds are committed, so its presence means the
            // new tank is complete on disk.
            staging.save("tankCommit.txt?tag=pending", true);
            // The first kind was already moved into place when the save stopped.
            fs::copy_file(dir / "pending-tiddleFile.txt", dir / "tiddleFile.txt",
                          fs::copy_options::overwrite_existing);
            // With the mark set, a missing pending file means its kind is already in place, and
            // Recover must keep the two new tiddlers.
            fs::remove(dir / "pending-tiddleFile.txt");
        }

        reopen();
        TankSaveFiles(*store).Recover(all_files());
        const float x0 = marked ? 200 : 100;
        const std::size_t tiddlers = marked ? 2 : 1, lunkers = marked ? 0 : 1,
                          corals = marked ? 3 : 1;
        EXPECT_EQ(read("tiddleFile.txt", "Tiddler").size(), tiddlers);
        EXPECT_EQ(read("lunkerFile.txt", "Lunker").size(), lunkers);
        auto c = read("coralFile.txt", "Coral");
        ASSERT_EQ(c.size(), corals);
        // The first item's x shows which tank the file came from, 100 for the old and 200 for the
        // new.
        EXPECT_FLOAT_EQ(c[0].prefabPosition.x, x0);
        EXPECT_FLOAT_EQ(read("decorateFile.txt", "Decorate").at(0).prefabPosition.x, x0);
        for (const auto& f : all_files()) EXPECT_FALSE(fs::exists(dir / ("pending-" + f)));
        EXPECT_FALSE(fs::exists(dir / "tankCommit.txt"));
    }
}

TEST_F(TankFiles, OnlyTheBadItemIsLeftOutAndTheFileIsKeptAside) {
    struct Case {
        const char* name;
        std::function<void(engine::FileStore&)> spoil;
        std::vector<int> kept;  // the names' numbers of the items read
    };
    const std::string f = "coralFile.txt?tag=";
    const int big = std::numeric_limits<int>::max();
    // A bad count costs no items, as all three are still found. A bad field costs just its own
    // item: uniqueID1 set to 99 leaves 0 and 2. A layer that is too large keeps its item but must
    // come back within kLargestLayer.
    const Case cases[] = {
        {"count as text", [&](auto& s) { s.save(f + "Coral", std::string("three")); }, {0, 1, 2}},
        {"count as a float", [&](auto& s) { s.save(f + "Coral", 3.0f); }, {0, 1, 2}},
        {"negative count", [&](auto& s) { s.save(f + "Coral", -4); }, {0, 1, 2}},
        {"count beyond the items", [&](auto& s) { s.save(f + "Coral", 9); }, {0, 1, 2}},
        {"huge count", [&](auto& s) { s.save(f + "Coral", 1 << 30); }, {0, 1, 2}},
        {"template out of range", [&](auto& s) { s.save(f + "uniqueID1", 99); }, {0, 2}},
        {"negative template", [&](auto& s) { s.save(f + "uniqueID0", -1); }, {1, 2}},
        {"position of the wrong type", [&](auto& s) { s.save(f + "prefabPosition0", 5); }, {1, 2}},
        {"flag of the wrong type", [&](auto& s) { s.save(f + "active1", 1.5f); }, {0, 2}},
        {"stacking base at the top",
         [&](auto& s) { s.save(f + "prefabMaxLayer1", big); },
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        reopen();
        ASSERT_EQ(TankSaveFiles(*store).Write(tank(0, 0, 3, 0)), "");
        c.spoil(*store);
        // Reopening makes the read start from the spoiled file, as after a restart.
        reopen();
        std::vector<std::string> problems;
        auto items = read("coralFile.txt", "Coral", &problems);
        std::vector<int> kept;
        // Skips the four letters of "Item", so "Item2" gives 2.
        for (const auto& item : items) kept.push_back(std::stoi(item.prefabName.substr(4)));
        EXPECT_EQ(kept, c.kept);
        EXPECT_FALSE(problems.empty());
        for (const auto& item : items) {
            EXPECT_LE(item.prefabMaxLayer, TankSaveFiles::kLargestLayer);
            EXPECT_LE(item.prefabLayer, TankSaveFiles::kLargestLayer);
        }
        // The folder is made anew for each case, so the number is 1 every time.
        EXPECT_TRUE(fs::exists(dir / ".coralFile.txt.damaged-1")) << "the file as it was";
    }
}

TEST_F(TankFiles, ADamagedFileReadsAsAnEmptyKindAndIsKeptAside) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // The lambdas hold this by reference, so the truncating case sees the bytes read in its own
    // round, although the table is built while the string is still empty.
    std::string whole;
    // The random bytes include a zero, so the length 7 is passed explicitly; without it the string
    // would end there. resize_file changes just the length, so the 100 GB case needs little disk
    // space on a file system with sparse files.
    const Case cases[] = {
        {"truncated", [&] { write_raw("coralFile.txt", whole.substr(0, whole.size() / 2)); }},
        {"random bytes",
         [&] { write_raw("coralFile.txt", std::string("\x8f\x01\xff{{\x00z", 7)); }},
        {"wrong types",
         [&] { write_raw("coralFile.txt", R"({"format":1,"values":{"Coral":["int","x"]}})"); }},
        {"100 GB, sparse", [&] { fs::resize_file(dir / "coralFile.txt", 100ull << 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        reopen();
        ASSERT_EQ(TankSaveFiles(*store).Write(tank(1, 0, 3, 0)), "");
        std::ifstream in(dir / "coralFile.txt", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
        c.damage();
        reopen();
        // Recover has to get past the damaged file without touching the tiddlers.
        TankSaveFiles(*store).Recover(all_files());
        EXPECT_TRUE(read("coralFile.txt", "Coral").empty());
        EXPECT_EQ(read("tiddleFile.txt", "Tiddler").size(), 1u) << "the other kinds stay";
        bool kept = false;
        for (const auto& e : fs::directory_iterator(dir))
            kept |= e.path().filename().string().rfind(".coralFile.txt.damaged-", 0) == 0;
        EXPECT_TRUE(kept);
        // The next save writes a whole new file.
        EXPECT_EQ(TankSaveFiles(*store).Write(tank(0, 0, 2, 0)), "");
        // Two corals after the earlier three show that the new file, not the damaged one, is being
        // read.
        reopen();
        EXPECT_EQ(read("coralFile.txt", "Coral").size(), 2u);
    }
}
