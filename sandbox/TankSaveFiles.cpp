/*
 * Stores the tank's items as keyed values through a FileStore and makes replacing several files
 * act as one step. Write stages every kind, sets the commit mark and lets Apply copy the staging
 * files over the kind files. Recover, which Write also runs first, looks at the mark to choose
 * between finishing a staged save through Apply and dropping it. Read checks each stored item by
 * itself, so one damaged item does not cost the others. Errors travel as text, where an empty
 * string means success.
 */
#include "sandbox/TankSaveFiles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace dinosea {

namespace {

const std::string kTag = "?tag=";
const std::string kEmptyKey = "empty";
const std::string kCountTagKey = "countTag";

// The file name and the value's name make one store key: "tiddleFile.txt" and "Tiddler" give
// "tiddleFile.txt?tag=Tiddler".
std::string Key(const std::string& file, const std::string& key) {
    return file + kTag + key;
}
// The index follows the name directly, so item 3's id in that file is
// "tiddleFile.txt?tag=uniqueID3".
std::string ItemKey(const std::string& file, const char* key, int i) {
    return file + kTag + key + std::to_string(i);
}

bool Finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A sorting order as stored, held inside the range the tank's arithmetic on it stays within.
template <class Report>
int InRange(int item, const char* what, int value, Report& problem) {
    // 1 << 20 is 1048576, so a stored 2000000 is reported and comes back as 1048576, and -2000000
    // as -1048576. The item itself is kept.
    const int limit = TankSaveFiles::kLargestLayer;
    if (value >= -limit && value <= limit) return value;
    problem(item, std::string("has ") + what + " " + std::to_string(value) + ", held at " +
                      (value < 0 ? "-" : "") + std::to_string(limit));
    return std::clamp(value, -limit, limit);
}

// Collects store results without a check at each call: "a" and then "b" become "a; b", and an
// empty result adds nothing. The text is therefore empty exactly when no step failed.
void Join(std::string& errors, const std::string& more) {
    if (more.empty()) return;
    errors += (errors.empty() ? "" : "; ") + more;
}

}  // namespace

std::string TankSaveFiles::WriteKind(const std::string& file, const SavedKind& kind) {
    std::string errors;
    // The old file goes first, since saving sets single keys: going from five items to three would
    // otherwise leave the values of items 3 and 4 behind. For an empty kind this removal is the
    // whole job. A stop between removal and commit loses nothing when Apply is the caller, as the
    // staging file is still there.
    Join(errors, store_.remove(file));
    if (kind.items.empty()) return errors;
    engine::FileStore::Batch batch(store_);
    Join(errors, store_.save(Key(file, kind.countTag), static_cast<int>(kind.items.size())));
    for (int i = 0; i < static_cast<int>(kind.items.size()); ++i) {
        const SavedItem& item = kind.items[static_cast<std::size_t>(i)];
        Join(errors, store_.save(ItemKey(file, "uniqueID", i), item.uniqueID));
        Join(errors, store_.save(ItemKey(file, "prefabName", i), item.prefabName));
        Join(errors, store_.save(ItemKey(file, "prefabLayer", i), item.prefabLayer));
        Join(errors, store_.save(ItemKey(file, "prefabMaxLayer", i), item.prefabMaxLayer));
        Join(errors, store_.save(ItemKey(file, "prefabPosition", i), item.prefabPosition));
        Join(errors, store_.save(ItemKey(file, "active", i), item.active));
    }
    Join(errors, batch.commit());
    return errors;
}

std::string TankSaveFiles::Write(const std::vector<SavedKind>& kinds) {
    committed_ = false;
    std::vector<std::string> files;
    for (const auto& k : kinds) files.push_back(k.file);
    // An earlier save has to be settled before its staging files are overwritten. With its mark
    // still standing, half-written new staging files would pass for a committed save.
    Recover(files);

    std::string errors;
    for (const SavedKind& kind : kinds) {
        const std::string pending = kPendingPrefix + kind.file;
        Join(errors, WriteKind(pending, kind));
        // An empty kind still needs its staging file, so that finishing the save deletes it.
        engine::FileStore::Batch batch(store_);
        Join(errors, store_.save(Key(pending, kEmptyKey), kind.items.empty()));
        // Recover is given file names alone, so the staging file has to carry the tag under which
        // its count is stored.
        Join(errors, store_.save(Key(pending, kCountTagKey), kind.countTag));
        Join(errors, batch.commit());
    }
    if (!errors.empty()) {
        // The old save stays whole; the staging files go at once.
        Recover(files);
        return errors;
    }
    // The commit point: from here on the new save is the one the next start finds.
    Join(errors, store_.save(Key(kCommitFile, "pending"), true));
    if (!errors.empty()) {
        Recover(files);
        return errors;
    }
    committed_ = true;
    return Apply(files);
}

// Can be run again after a stop at any point. If the first file was done and the second was not,
// the first has no staging file left and is skipped, and the second is written anew. A failure in
// one kind does not hold up the others, but it keeps the mark.
std::string TankSaveFiles::Apply(const std::vector<std::string>& files) {
    std::string errors;
    for (const std::string& file : files) {
        const std::string pending = kPendingPrefix + file;
        if (!store_.exists(pending)) continue;  // done before the last stop
        SavedKind kind{file, store_.load<std::string>(Key(pending, kCountTagKey), ""), {}};
        if (!store_.load<bool>(Key(pending, kEmptyKey), false)) {
            std::vector<std::string> problems;
            kind.items = Read(pending, kind.countTag, kMaxItemsPerKind, problems);
        }
        std::string error = WriteKind(file, kind);
        // The staging file may go only after the kind file is written without error, because until
        // then it is the one sure source of the new items.
        if (error.empty()) error = store_.remove(pending);
        Join(errors, error);
    }
    // The mark goes last: while it stays, the next start finishes this save again.
    if (errors.empty()) errors = store_.remove(kCommitFile);
    return errors;
}

void TankSaveFiles::SetAsideFolders(const std::vector<std::string>& files) {
    if (store_.folder().empty()) return;
    for (const std::string& file : files)
        for (const std::string& name : {file, kPendingPrefix + file}) {
            std::error_code ec;
            const auto path = store_.folder() / name;
            // symlink_status does not follow links, so a link to a folder is left alone. A missing
            // path is no directory either and is passed over without an exception.
            if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) continue;
            // Something that is no file stands where a save belongs: keep it, out of the way.
            auto aside = engine::keep_damaged_file(path);
            engine::Log::error("Tank save: " + path.string() + " is not a file" +
                               (aside.empty() ? std::string("; it stays where it is")
                                              : "; kept as " + aside.string()));
        }
}

void TankSaveFiles::Recover(const std::vector<std::string>& files) {
    // Runs before anything is loaded or removed, so that a folder under one of these names is out
    // of the way by then.
    SetAsideFolders(files);
    if (store_.load<bool>(Key(kCommitFile, "pending"), false)) {
        engine::Log::warning("Tank save: finishing a save that was interrupted");
        if (auto err = Apply(files); !err.empty())
            engine::Log::error("Tank save: cannot finish the interrupted save: " + err);
        return;
    }
    // Without the mark the staging files may be incomplete, while the kind files have not been
    // touched by that save. Dropping the staging files therefore brings back the previous tank.
    for (const std::string& file : files) {
        const std::string pending = kPendingPrefix + file;
        if (!store_.exists(pending)) continue;
        engine::Log::warning("Tank save: dropping the unfinished save of " + file);
        if (auto err = store_.remove(pending); !err.empty()) engine::Log::error(err);
    }
}

// Gives the number as stored. It is not held to kMaxItemsPerKind, and items that Read would leave
// out are still counted, so it can differ from the size of Read's result.
int TankSaveFiles::StoredCount(const std::string& file, const std::string& countTag) {
    if (!store_.exists(file)) return 0;
    return store_.load<int>(Key(file, countTag), 0);
}

std::vector<SavedItem> TankSaveFiles::Read(const std::string& file, const std::string& countTag,
                                           int templateCount, std::vector<std::string>& problems) {
    std::vector<SavedItem> items;
    if (!store_.exists(file)) return items;
    // The caller's list may already hold entries from other files, so growth from here on, not
    // emptiness, tells whether this file had problems.
    const std::size_t problemsBefore = problems.size();
    auto problem = [&](int i, const std::string& what) {
        // Index -1 stands for the file as a whole and drops the "item N" part from the message.
        problems.push_back(file + ": " + (i < 0 ? "" : "item " + std::to_string(i) + " ") + what);
    };
    auto count = store_.load<int>(Key(file, countTag));
    // Without a count that can be trusted every index is looked at; only items that are there
    // count then.
    const bool counted = count && *count >= 0 && *count <= kMaxItemsPerKind;
    if (!count)
        problem(-1, "no whole-number count under \"" + countTag + "\"; its items are looked for");
    else if (!counted)
        problem(-1, "count " + std::to_string(*count) + " out of range; its items are looked for");
    // A stored count of 300 is out of range, so indices 0 to 255 are tried instead.
    const int n = counted ? *count : kMaxItemsPerKind;
    for (int i = 0; i < n; ++i) {
        auto id = store_.load<int>(ItemKey(file, "uniqueID", i));
        auto name = store_.load<std::string>(ItemKey(file, "prefabName", i));
        auto layer = store_.load<int>(ItemKey(file, "prefabLayer", i));
        auto maxLayer = store_.load<int>(ItemKey(file, "prefabMaxLayer", i));
        auto position = store_.load<engine::Vec3>(ItemKey(file, "prefabPosition", i));
        auto active = store_.load<bool>(ItemKey(file, "active", i));
        if (!id || !name || !layer || !maxLayer || !position || !active) {
            // With a good count, each index below it should be complete, so any gap is reported.
            // While searching without one, an index with no values at all is simply unused, and
            // only a partly filled one is a damaged item. The search goes on past both.
            if (counted || HasAnyValue(file, i))
                problem(i, "is missing a value or has one of the wrong type; it is left out");
            continue;
        }
        // With 7 templates the ids 0 to 6 pass and 7 is refused, as the id is an index under the
        // template parent.
        if (*id < 0 || *id >= templateCount) {
            problem(i, "names template " + std::to_string(*id) + ", which does not exist");
            continue;
        }
        if (!Finite(*position)) {
            problem(i, "has no finite position");
            continue;
        }
        items.push_back({*id, *name, InRange(i, "layer", *layer, problem),
                         InRange(i, "stacking base", *maxLayer, problem), *position, *active});
    }
    if (problems.size() > problemsBefore) KeepCopy(file);
    return items;
}

// These six names have to match the ones WriteKind saves and Read loads. A value added to an item
// belongs in all three places.
bool TankSaveFiles::HasAnyValue(const std::string& file, int i) {
    for (const char* key :
         {"uniqueID", "prefabName", "prefabLayer", "prefabMaxLayer", "prefabPosition", "active"})
        if (store_.load_value(ItemKey(file, key, i))) return true;
    return false;
}

// The file itself stays in place, so StoredCount and a later Read still find it. A store without a
// folder has no path to copy from.
void TankSaveFiles::KeepCopy(const std::string& file) {
    if (store_.folder().empty()) return;
    // The next save writes only what was read: the file as it was stays beside it.
    const auto path = store_.folder() / file;
    auto copy = engine::copy_damaged_file(path);
    if (copy.empty())
        engine::Log::error("Tank save: no copy of " + path.string() + " could be kept");
    else
        engine::Log::warning("Tank save: " + path.string() + " had damaged items; kept as " +
                             copy.string());
}

}  // namespace dinosea
