#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/storage/FileStore.h"

namespace dinosea {

// One placed item as the tank keeps it.
struct SavedItem {
    int uniqueID = 0;  // index of its template under its kind's template parent
    std::string prefabName;
    int prefabLayer = 0;     // the sorting order it rests at
    int prefabMaxLayer = 0;  // its stacking base
    engine::Vec3 prefabPosition;
    bool active = true;
};

// One kind's file: "tiddleFile.txt" with the count under "?tag=Tiddler", and so on.
struct SavedKind {
    std::string file;
    std::string countTag;
    std::vector<SavedItem> items;
};

// The tank's four per-kind files, written as one save. A save first writes every kind to a
// staging file ("pending-" + file), then the commit mark "tankCommit.txt"; only then are the
// kind files replaced and the staging files removed. A save cut short before its mark is
// dropped on the next start, one cut short after it is finished then, so the kind files always
// hold one whole save: the previous one or the new one, never parts of both.
class TankSaveFiles {
  public:
    static constexpr const char* kCommitFile = "tankCommit.txt";
    static constexpr const char* kPendingPrefix = "pending-";
    // No kind keeps more items than this from a file, whatever its count says.
    static constexpr int kMaxItemsPerKind = 256;
    // Stored sorting orders (layer, stacking base) are held within this far from 0.
    static constexpr int kLargestLayer = 1 << 20;

    explicit TankSaveFiles(engine::FileStore& store) : store_(store) {}

    // Writes all kinds as one save; an empty kind's file is deleted. Returns an error text,
    // empty on success.
    std::string Write(const std::vector<SavedKind>& kinds);
    // Whether the last Write reached its commit point: even when it then failed, the next
    // start finishes that save and finds the new tank, not the previous one.
    bool committed() const { return committed_; }

    // Finishes or drops a save that was cut short. Run before reading.
    void Recover(const std::vector<std::string>& files);

    // The items of one kind's file, oldest first. An item with a value that is missing, of the
    // wrong type, not finite or naming no template is left out; sorting orders beyond
    // kLargestLayer are held at it; a count that is unusable makes every index be looked at.
    // Each is reported in `problems`, and a file with any is copied aside first, since the next
    // save writes only what was read. `templateCount` bounds uniqueID.
    std::vector<SavedItem> Read(const std::string& file, const std::string& countTag,
                                int templateCount, std::vector<std::string>& problems);

    // The stored count of a kind, 0 without a file.
    int StoredCount(const std::string& file, const std::string& countTag);

  private:
    std::string WriteKind(const std::string& file, const SavedKind& kind);
    std::string Apply(const std::vector<std::string>& files);
    void SetAsideFolders(const std::vector<std::string>& files);
    void KeepCopy(const std::string& file);
    bool HasAnyValue(const std::string& file, int item);

    engine::FileStore& store_;
    bool committed_ = false;
};

}  // namespace dinosea
