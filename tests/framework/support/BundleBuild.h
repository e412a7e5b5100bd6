#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/BundlePacker.h"
#include "support/DataFolder.h"
#include "tests/framework/support/AppTemplate.h"

namespace framework_test {

// A build of its own for one test: packaged data with a root template of the given asset type,
// and a source folder whose scenes, templates and clips pack() turns into bundles where the
// engine looks for them.
class BundleBuild {
  public:
    explicit BundleBuild(const std::string& asset_type = "Bundle") {
        write_app_template(packaged_, "GoogleFree", asset_type);
    }
    const test_support::DataFolder& packaged() const { return packaged_; }
    const test_support::DataFolder& source() const { return source_; }

    // Copies the build's placeholder clip into the packaged data or the bundle source (this
    // build has a generated folder of its own, without them).
    void add_packaged_clip(const std::string& name) const { add_clip(packaged_, name); }
    void add_bundled_clip(const std::string& name) const { add_clip(source_, name); }
    void pack() const {
        auto report = engine::pack_bundles({source_.dir()}, generated_.dir() / "Bundles");
        ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    }
    engine::testing::Harness::Options options() const {
        auto o = packaged_.options();
        o.generated_dir = generated_.dir();
        return o;
    }
    std::filesystem::path bundle_folder() const { return generated_.dir() / "Bundles"; }

  private:
    static void add_clip(const test_support::DataFolder& folder, const std::string& name) {
        auto from =
            engine::testing::Harness::generated_assets() / "Resources" / "Audios" / (name + ".wav");
        auto to = folder.dir() / "Resources" / "Audios";
        std::filesystem::create_directories(to);
        std::filesystem::copy_file(from, to / (name + ".wav"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    test_support::DataFolder packaged_;
    test_support::DataFolder source_;
    test_support::DataFolder generated_;
};

}  // namespace framework_test
