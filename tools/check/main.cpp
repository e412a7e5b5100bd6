// Checks the packaged scenes and templates: unknown component types, unknown fields, values of
// the wrong type and broken references, each named with its file and object path.
#include <cstdio>
#include <filesystem>

#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: dinosea_check ASSETS_DIR [GENERATED_DIR]\n");
        return 2;
    }
    engine::Log::set_echo(false);
    engine::EngineConfig cfg;
    cfg.assets_dir = argv[1];
    if (argc == 3) cfg.generated_dir = argv[2];
    cfg.user_dir = std::filesystem::temp_directory_path() / "dinosea-check";
    engine::Engine engine(cfg);
    auto errors = engine::DataCheck::check_assets(engine);
    for (const auto& e : errors) std::printf("%s\n", e.text().c_str());
    std::printf("data check: %zu fault(s)\n", errors.size());
    return errors.empty() ? 0 : 1;
}
