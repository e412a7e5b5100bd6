#pragma once

#include <string>

#include "support/DataFolder.h"

namespace framework_test {

// Writes a root template "App" of the given edition and asset type into a test data folder; it
// hides the build's own template.
inline void write_app_template(const test_support::DataFolder& data, const std::string& edition,
                               const std::string& asset_type) {
    data.write(
        "Resources/App.json",
        {{"name", "App"},
         {"components",
          {{{"type", "App"}, {"fields", {{"_ExportType", edition}, {"_AssetType", asset_type}}}}}},
         {"children", {{{"name", "MgrData"}, {"components", {{{"type", "MgrData"}}}}}}}});
}

}  // namespace framework_test
