// A tank save as damage or tampering might leave it: whatever the file holds, the restore reads
// only items it can place, and what it read survives being saved and read again.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/FileStore.h"
#include "engine/testing/Harness.h"
#include "fuzz/ScratchFolder.h"
#include "sandbox/TankSaveFiles.h"

namespace {

constexpr int kTemplates = 22;

bool placeable(const dinosea::SavedItem& item) {
    const int layers = dinosea::TankSaveFiles::kLargestLayer;
    auto finite = [](float f) { return std::isfinite(f); };
    return item.uniqueID >= 0 && item.uniqueID < kTemplates && finite(item.prefabPosition.x) &&
           finite(item.prefabPosition.y) && finite(item.prefabPosition.z) &&
           std::abs(item.prefabLayer) <= layers && std::abs(item.prefabMaxLayer) <= layers;
}

bool same(const dinosea::SavedItem& a, const dinosea::SavedItem& b) {
    return a.uniqueID == b.uniqueID && a.prefabName == b.prefabName &&
           a.prefabLayer == b.prefabLayer && a.prefabMaxLayer == b.prefabMaxLayer &&
           a.prefabPosition == b.prefabPosition && a.active == b.active;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* h = new engine::testing::Harness();
    static const auto folder = fuzz_support::scratch_folder("tank-fuzz");
    static const std::vector<std::string> files = {"tiddleFile.txt", "lunkerFile.txt",
                                                   "coralFile.txt", "decorateFile.txt"};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);

    // An odd first byte makes it the staging file of a save cut short after its commit mark.
    const bool staged = size > 0 && (data[0] & 1);
    fuzz_support::write_input(folder / (staged ? "pending-coralFile.txt" : "coralFile.txt"), data,
                              size);
    if (staged) engine::FileStore(folder).save("tankCommit.txt?tag=pending", true);

    std::vector<dinosea::SavedItem> items;
    {
        engine::FileStore store(folder);
        dinosea::TankSaveFiles tank(store);
        tank.Recover(files);
        std::vector<std::string> problems;
        items = tank.Read("coralFile.txt", "Coral", kTemplates, problems);
        if (static_cast<int>(items.size()) > dinosea::TankSaveFiles::kMaxItemsPerKind)
            __builtin_trap();  // more items than a kind may hold
        for (const auto& item : items)
            if (!placeable(item)) __builtin_trap();  // an item the tank cannot put back
        if (!items.empty() && !tank.Write({{"coralFile.txt", "Coral", items}}).empty())
            __builtin_trap();  // what was read could not be saved again
    }
    if (!items.empty()) {
        engine::FileStore store(folder);
        std::vector<std::string> problems;
        auto again =
            dinosea::TankSaveFiles(store).Read("coralFile.txt", "Coral", kTemplates, problems);
        if (again.size() != items.size() || !problems.empty()) __builtin_trap();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!same(items[i], again[i])) __builtin_trap();  // an item changed on its way back
    }
    h->clear_log();
    return 0;
}
