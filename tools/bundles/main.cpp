// Packs the game's scenes, templates and clips into one bundle file each.
//   dinosea_bundles OUT_DIR DATA_DIR...
#include <iostream>

#include "engine/assets/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: dinosea_bundles OUT_DIR DATA_DIR...\n";
        return 2;
    }
    std::vector<std::filesystem::path> folders(argv + 2, argv + argc);
    auto report = engine::pack_bundles(folders, argv[1]);
    for (const auto& e : report.errors) std::cerr << "dinosea_bundles: " << e << "\n";
    std::cout << "dinosea_bundles: " << report.written.size() << " bundles in " << argv[1] << "\n";
    return report.errors.empty() ? 0 : 1;
}
