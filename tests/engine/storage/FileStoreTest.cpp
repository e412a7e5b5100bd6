/*
 * Exercises a store of typed values, addressed as FILE?tag=KEY, against real files in temporary
 * folders. The usual path is to save through one FileStore and load through a newly made one, so
 * that the answer comes from the disk and not from the first store's memory. Saving, removing and
 * committing return an error text that is empty on success, while trouble found on reading goes to
 * the log that the Harness captures. Much of the code is about failure: a damaged file is moved
 * aside and can be replaced, an unreadable one is left where it is, and a refused write leaves the
 * earlier value in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/Template.h"
#include "engine/storage/FileStore.h"
#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/storage/FsyncRecorder.h"
#include "tests/support/UnreadableFile.h"

namespace {

using engine::FileStore;
using engine::StoredValue;
using engine::Vec3;
using engine::testing::Harness;
using engine::testing::TempFolder;

// Compares type first, then value, with no tolerance. The index check also makes the std::get
// below valid: once both hold the same alternative, it cannot throw.
bool same(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* va = std::get_if<Vec3>(&a)) {
        auto vb = std::get<Vec3>(b);
        return va->x == vb.x && va->y == vb.y && va->z == vb.z;
    }
    return a == b;
}

// The contents of every file in the folder other than the named store files, sorted.
std::vector<std::string> kept_copies(const TempFolder& folder, std::set<std::string> store_files) {
    std::vector<std::string> copies;
    // Anything the store leaves beside its own files is collected here, so a stray file fails a
    // test just as a missing copy does.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (!store_files.count(entry.path().filename().string()))
            copies.push_back(*engine::read_text_file(entry.path()));
    // A directory is listed in no particular order, so sorting is what lets tests compare with a
    // fixed list.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Two files and five value types. 0.1, -3.1 and 0.3 have no exact binary form, so they come back
// equal only if enough digits are written; the string holds multi-byte UTF-8.
const std::pair<const char*, StoredValue> tank_values[] = {
    {"coralFile.txt?tag=Coral", 3},
    {"coralFile.txt?tag=prefabName0", std::string("Coral \xE7\x8F\x8A\xE7\x91\x9A")},
    {"coralFile.txt?tag=prefabLayer0", -502},
    {"coralFile.txt?tag=prefabPosition0", Vec3(1.25f, -3.1f, 0.1f)},
    {"coralFile.txt?tag=active0", false},
    {"coralFile.txt?tag=speed", 0.3f},
    {"tiddleFile.txt?tag=Tiddler", 1},
};

TEST(FileStore, ValuesOfEveryTypeSurviveANewStore) {
    TempFolder folder;
    {
        // The inner scope ends this store before the next one opens the folder.
        FileStore store(folder.path());
        for (const auto& [address, value] : tank_values)
            EXPECT_EQ(store.save(address, value), "") << address;
    }
    FileStore reopened(folder.path());
    EXPECT_TRUE(reopened.exists("coralFile.txt"));
    EXPECT_TRUE(reopened.exists("tiddleFile.txt"));
    EXPECT_FALSE(reopened.exists("lunkerFile.txt"));
    for (const auto& [address, value] : tank_values) {
        auto loaded = reopened.load_value(address);
        ASSERT_TRUE(loaded) << address;
        EXPECT_TRUE(same(*loaded, value)) << address;
    }
    EXPECT_EQ(reopened.load<int>("coralFile.txt?tag=Coral", 0), 3);
    // Without a fallback argument, load returns an optional, which is empty here instead of a
    // converted value.
    EXPECT_FALSE(reopened.load<int>("coralFile.txt?tag=prefabName0"))
        << "a value of another type is absent";
    // The fallback covers a missing key in a file that exists and, in the next check, a file that
    // does not exist.
    EXPECT_EQ(reopened.load<int>("coralFile.txt?tag=Missing", 7), 7);
    EXPECT_EQ(reopened.load<std::string>("lunkerFile.txt?tag=Lunker", "none"), "none");
}

TEST(FileStore, DeletesWholeFiles) {
    TempFolder folder;
    FileStore store(folder.path());
    store.save("lunkerFile.txt?tag=Lunker", 2);
    EXPECT_EQ(store.remove("lunkerFile.txt"), "");
    EXPECT_FALSE(store.exists("lunkerFile.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "lunkerFile.txt"));
    // A new store has no memory of the value, so this shows that it is gone from the disk too.
    EXPECT_FALSE(FileStore(folder.path()).load<int>("lunkerFile.txt?tag=Lunker"));
    EXPECT_EQ(store.remove("lunkerFile.txt"), "") << "deleting a missing file is no error";
}

TEST(FileStore, ABatchWritesEachFileOnceWhenCommitted) {
    TempFolder folder;
    FileStore store(folder.path());
    // While the batch is open, saves made through the store itself change memory only; the file
    // appears at commit.
    FileStore::Batch batch(store);
    store.save("decorateFile.txt?tag=Decorate", 2);
    store.save("decorateFile.txt?tag=uniqueID0", 4);
    store.save("decorateFile.txt?tag=uniqueID1", 5);
    EXPECT_EQ(store.load<int>("decorateFile.txt?tag=uniqueID1", 0), 5)
        << "readable before the commit";
    EXPECT_FALSE(std::filesystem::exists(folder / "decorateFile.txt"));
    EXPECT_EQ(batch.commit(), "");
    FileStore reopened(folder.path());
    EXPECT_EQ(reopened.load<int>("decorateFile.txt?tag=Decorate", 0), 2);
    EXPECT_EQ(reopened.load<int>("decorateFile.txt?tag=uniqueID0", 0), 4);
}

TEST(FileStore, ADamagedFileIsReportedReadAsMissingAndKeptAside) {
    // Each damage function takes the good file's text and returns what is written in its place.
    // The results run from text that is not JSON to valid JSON without a usable "values" object;
    // 1e400 is beyond the range of a double.
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    };
    const Case cases[] = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"garbage", [](const std::string&) { return std::string("\x01\x02 not a store file"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"wrong shape",
         [](const std::string&) { return std::string(R"({"values": ["Coral", 3]})"); }},
        {"no values", [](const std::string&) { return std::string(R"({"format": 1})"); }},
        {"too large", [](const std::string&) { return std::string(R"({"values": 1e400})"); }},
    };
    for (const auto& c : cases) {
        Harness h;
        TempFolder folder;
        FileStore(folder.path()).save("coralFile.txt?tag=Coral", 3);
        auto good = *engine::read_text_file(folder / "coralFile.txt");
        // The store that wrote the good file was a temporary and is already gone, so the damage is
        // first met by the store made below.
        folder.write("coralFile.txt", c.damage(good));

        FileStore store(folder.path());
        EXPECT_FALSE(store.exists("coralFile.txt")) << c.what;
        EXPECT_FALSE(store.load<int>("coralFile.txt?tag=Coral")) << c.what;
        // Two questions were asked of the damaged file, yet it is reported once.
        EXPECT_EQ(h.count_logged(engine::LogKind::Error), 1u) << c.what;
        EXPECT_TRUE(h.logged((folder / "coralFile.txt").string()))
            << c.what << ": the message names the file";
        // The copy set aside must hold the damaged bytes unchanged, so that whatever can still be
        // saved from them is not lost.
        EXPECT_EQ(kept_copies(folder, {"coralFile.txt"}), std::vector{c.damage(good)}) << c.what;

        EXPECT_EQ(store.save("coralFile.txt?tag=Coral", 1), "")
            << c.what << ": a fresh file can be written";
        EXPECT_EQ(FileStore(folder.path()).load<int>("coralFile.txt?tag=Coral", 0), 1) << c.what;
    }
}

// A 100 GB file (sparse, so it costs no disk) is refused unread and kept aside; a file that
// would be too large to read back is not written.
TEST(FileStore, NothingLargerThanItsCapIsReadOrWritten) {
    Harness h;
    TempFolder folder;
    FileStore(folder.path()).save("coralFile.txt?tag=Coral", 3);
    // The suffix makes the shift 64 bits wide; 100 << 30 would overflow an int.
    std::filesystem::resize_file(folder / "coralFile.txt", 100ull << 30);
    FileStore store(folder.path());
    EXPECT_FALSE(store.exists("coralFile.txt"));
    EXPECT_TRUE(h.logged("larger than"));
    // Looked up by name and measured, not passed to kept_copies, which would read all 100 GB into
    // memory.
    EXPECT_EQ(std::filesystem::file_size(folder / ".coralFile.txt.damaged-1"), 100ull << 30);
    EXPECT_EQ(store.save("coralFile.txt?tag=Coral", 1), "");
    EXPECT_EQ(FileStore(folder.path()).load<int>("coralFile.txt?tag=Coral", 0), 1);

    // The text alone is as long as the largest file allowed, so with its key and the JSON around
    // it the file must exceed the cap.
    const std::string huge(FileStore::kLargestFile, 'x');
    EXPECT_NE(store.save("coralFile.txt?tag=prefabName0", huge), "");
    // The refused write has left the earlier file intact, with the 1 saved above.
    EXPECT_EQ(FileStore(folder.path()).load<int>("coralFile.txt?tag=Coral", 0), 1);
}

TEST(FileStore, AValueThatIsNotValidIsReportedAndTheOtherKeysStillRead) {
    // In order: no number, above the float maximum of about 3.4e38, above the 32-bit int maximum
    // of 2147483647, two numbers where a vector needs three, an unknown type name, and a value
    // that is not a type and value pair.
    const char* bad_values[] = {
        R"(["float", null])",  R"(["float", 1e39])", R"(["int", 99999999999])",
        R"(["vec3", [1, 2]])", R"(["colour", 1])",   R"("Coral")",
    };
    for (const char* bad : bad_values) {
        TempFolder folder;
        // Puts the bad value beside a good one, for example {"format": 1, "values": {"Coral":
        // ["int", 3], "speed": ["float", null]}}.
        const std::string text =
            std::string(R"({"format": 1, "values": {"Coral": ["int", 3], "speed": )") + bad + "}}";
        folder.write("coralFile.txt", text);
        {
            Harness h;
            FileStore store(folder.path());
            EXPECT_EQ(store.load<int>("coralFile.txt?tag=Coral", 0), 3) << bad;
            EXPECT_FALSE(store.load_value("coralFile.txt?tag=speed")) << bad;
            EXPECT_TRUE(h.logged((folder / "coralFile.txt").string() + ": key \"speed\"")) << bad;
            // One bad key is enough for the whole original text to be set aside, since the file
            // itself is then rewritten without that key.
            EXPECT_EQ(kept_copies(folder, {"coralFile.txt"}), std::vector{text})
                << bad << ": the file as it was is kept";
        }
        // A second Harness, made after the first has ended, starts with a log of its own, so an
        // error counted below can only come from this reopening.
        Harness again;
        EXPECT_EQ(FileStore(folder.path()).load<int>("coralFile.txt?tag=Coral", 0), 3) << bad;
        EXPECT_EQ(again.count_logged(engine::LogKind::Error), 0u)
            << bad << ": the good keys were written back on their own";
    }
}

TEST(FileStore, RefusesValuesItCouldNotReadBack) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // JSON has no way to write infinity or NaN, and its text must be valid UTF-8. E7 8F is a
    // three-byte character cut short, FF never occurs in UTF-8, and C3 lacks its second byte; the
    // rule holds for values, keys and file names alike. The split literal stops the hex escape
    // from taking in the F of "File".
    const std::pair<const char*, StoredValue> refused[] = {
        {"coralFile.txt?tag=speed", inf},
        {"coralFile.txt?tag=speed", -inf},
        {"coralFile.txt?tag=speed", nan},
        {"coralFile.txt?tag=speed", Vec3(0, inf, 0)},
        {"coralFile.txt?tag=speed", std::string("Coral \xE7\x8F")},
        {"coralFile.txt?tag=speed", std::string("\xFF")},
        {"coralFile.txt?tag=sp\xC3", 1},
        {"coral\xFF"
         "File.txt?tag=speed",
         1},
    };
    for (const auto& [address, value] : refused) {
        TempFolder folder;
        FileStore store(folder.path());
        // Stores a good value first, so that the checks below can tell a clean refusal from one
        // that spoils memory or disk.
        ASSERT_EQ(store.save("coralFile.txt?tag=speed", 0.5f), "");
        EXPECT_NE(store.save(address, value), "") << address;
        EXPECT_EQ(store.load<float>("coralFile.txt?tag=speed", 0), 0.5f) << address;
        FileStore reopened(folder.path());
        EXPECT_EQ(reopened.load<float>("coralFile.txt?tag=speed", 0), 0.5f) << address;
        // No damaged copy, half-written file or file under the refused name may be left behind.
        EXPECT_EQ(kept_copies(folder, {"coralFile.txt"}), std::vector<std::string>{}) << address;
    }
}

TEST(FileStore, AFileThatCannotBeReadIsNeverOverwritten) {
    Harness h;
    TempFolder folder;
    FileStore(folder.path()).save("coralFile.txt?tag=Coral", 3);
    const auto good = *engine::read_text_file(folder / "coralFile.txt");
    {
        // The file is unreadable only while this object lives; the block's end makes it readable
        // again for the comparison below.
        test_support::UnreadableFile unreadable(folder / "coralFile.txt");
        FileStore store(folder.path());
        EXPECT_FALSE(store.load<int>("coralFile.txt?tag=Coral"));
        EXPECT_TRUE(h.logged((folder / "coralFile.txt").string()));
        // The store cannot tell which other keys the file holds, so writing it anew would lose
        // them. Unlike a damaged file, it is not moved aside to make room.
        EXPECT_NE(store.save("coralFile.txt?tag=Coral", 4), "");
        FileStore::Batch batch(store);
        store.save("coralFile.txt?tag=Tiddler", 1);
        // Within a batch the refusal shows at the commit, which is where the file would be
        // written.
        EXPECT_NE(batch.commit(), "");
    }
    EXPECT_EQ(*engine::read_text_file(folder / "coralFile.txt"), good);
    EXPECT_EQ(FileStore(folder.path()).load<int>("coralFile.txt?tag=Coral", 0), 3);
}

TEST(FileStore, KeepsItsOwnFilesApartFromStoreFilesAndEveryDamagedCopy) {
    Harness h;
    TempFolder folder;
    FileStore store(folder.path());
    // These two names look like the store's own working files but are ordinary store files, and
    // must survive its work on coralFile.txt.
    EXPECT_EQ(store.save("coralFile.txt.tmp?tag=Coral", 1), "");
    EXPECT_EQ(store.save("coralFile.txt.damaged?tag=Coral", 2), "");
    EXPECT_EQ(store.save("coralFile.txt?tag=Coral", 3), "");
    // Damages the same file twice, each time read by a new store. The second copy must get a name
    // of its own instead of replacing the first; the copies start with a dot, which a store
    // address may not do.
    for (const char* garbage : {"first damage", "second damage"}) {
        folder.write("coralFile.txt", garbage);
        EXPECT_FALSE(FileStore(folder.path()).exists("coralFile.txt"));
    }
    FileStore reopened(folder.path());
    EXPECT_EQ(reopened.load<int>("coralFile.txt.tmp?tag=Coral", 0), 1);
    EXPECT_EQ(reopened.load<int>("coralFile.txt.damaged?tag=Coral", 0), 2);
    EXPECT_EQ(kept_copies(folder, {"coralFile.txt.tmp", "coralFile.txt.damaged"}),
              (std::vector<std::string>{"first damage", "second damage"}));
}

TEST(FileStore, TheFolderIsFlushedAfterTheNewFileIsInPlace) {
    TempFolder folder;
    FileStore store(folder.path());
    // Made just before the save, so that it sees the flushes that belong to it.
    test_support::FsyncRecorder recorder;
    ASSERT_EQ(store.save("coralFile.txt?tag=Coral", 3), "");
    auto synced = recorder.synced();
    ASSERT_FALSE(synced.empty());
    // A new name in a folder may be lost in a power cut until the folder itself is flushed, so
    // that flush has to come last. The canonical path has links resolved, to match the recorded
    // one.
    EXPECT_EQ(synced.back(), std::filesystem::canonical(folder.path()));
}

TEST(FileStore, WriteErrorsAreReturnedAndNothingIsClaimed) {
    TempFolder folder;
    // A plain file in the folder's place makes the write fail for every user, while removed
    // permissions would not stop root.
    folder.write("not-a-folder", "a file where the store's folder should be");
    FileStore store(folder / "not-a-folder");
    EXPECT_NE(store.save("coralFile.txt?tag=Coral", 3), "");
    EXPECT_FALSE(store.load<int>("coralFile.txt?tag=Coral")) << "memory must match the disk";

    FileStore::Batch batch(store);
    store.save("coralFile.txt?tag=Coral", 3);
    EXPECT_NE(batch.commit(), "");
    // The batch had held this value in memory; a failed commit has to take it back.
    EXPECT_FALSE(store.load<int>("coralFile.txt?tag=Coral"));
}

TEST(FileStore, RefusesAddressesThatAreNotAPlainFileAndTag) {
    Harness h;
    TempFolder folder;
    // The store's folder does not exist yet and lies one level down, so both an escape to its
    // parent and a needless creation can be seen.
    FileStore store(folder / "store");
    // No tag, no file name, a climb to the parent, a subfolder, an absolute path, the parent
    // itself, and a leading dot, which the store uses for its own files.
    const char* addresses[] = {"coralFile.txt",      "?tag=Coral",          "../escape.txt?tag=a",
                               "sub/file.txt?tag=a", "/tmp/file.txt?tag=a", "..?tag=a",
                               ".hidden?tag=a"};
    for (const char* address : addresses) {
        EXPECT_NE(store.save(address, 1), "") << address;
        EXPECT_FALSE(store.load<int>(address)) << address;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "store")) << "nothing was written anywhere";
    EXPECT_TRUE(h.logged("not a store address (FILE?tag=KEY): \"../escape.txt?tag=a\""));
}

TEST(FileStore, AStoreWithoutAFolderKeepsValuesInMemory) {
    // Braces are needed: with parentheses this line would declare a function.
    FileStore store{std::filesystem::path()};
    EXPECT_EQ(store.save("tiddleFile.txt?tag=Tiddler", 2), "");
    EXPECT_TRUE(store.exists("tiddleFile.txt"));
    EXPECT_EQ(store.load<int>("tiddleFile.txt?tag=Tiddler", 0), 2);
    store.remove("tiddleFile.txt");
    EXPECT_FALSE(store.exists("tiddleFile.txt"));
}

TEST(FileStore, TheGameStoreLivesInTheUserFolder) {
    Harness h;
    // The shared store is used only after the Harness exists, whose user folder is where the file
    // is then looked for.
    FileStore::instance().save("coralFile.txt?tag=Coral", 1);
    EXPECT_TRUE(std::filesystem::exists(h.user_dir() / "store" / "coralFile.txt"));
}

}  // namespace
