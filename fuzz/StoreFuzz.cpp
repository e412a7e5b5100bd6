// A stored file and a preferences file as damage or tampering might leave them: both are read,
// a value is saved back and read again, and nothing may be lost that was not damaged.
#include <cstdint>
#include <string>

#include "engine/storage/FileStore.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/Harness.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* h = new engine::testing::Harness();
    static const auto folder = fuzz_support::scratch_folder("store-fuzz");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);

    fuzz_support::write_input(folder / "coralFile.txt", data, size);
    {
        engine::FileStore store(folder);
        auto before = store.load_value("coralFile.txt?tag=Coral");
        store.load_value("coralFile.txt?tag=prefabPosition0");
        store.save("coralFile.txt?tag=speed", 0.5f);
        engine::FileStore reopened(folder);
        if (before && !(reopened.load_value("coralFile.txt?tag=Coral") == before))
            __builtin_trap();  // a value that was read is lost after another was saved
    }

    fuzz_support::write_input(h->user_dir() / "prefs.json", data, size);
    {
        engine::Prefs prefs(h->engine());
        prefs.get_string("FirstRun");
        prefs.get_int("RateInterval");
        prefs.set_int("RateInterval", 3);
        if (engine::Prefs(h->engine()).get_int("RateInterval") != 3)
            __builtin_trap();  // whatever the file held, a new value is kept
    }
    for (const auto& entry : std::filesystem::directory_iterator(h->user_dir(), ec))
        if (entry.path().filename().string().find("prefs.json") != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
    h->clear_log();
    return 0;
}
