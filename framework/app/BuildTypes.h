#pragma once

namespace dinosea {

// The store edition a build is made for.
enum class ExportType {
    GoogleFree = 0,
    GooglePaid = 1,
    AmazonFree = 2,
    AmazonPaid = 3,
    HuaWeiFree = 4,
    HuaWeiPaid = 5,
    ApplePay = 6
};

// Where scenes and templates come from: built into the package, or from asset bundles.
enum class AssetType { Resource = 0, Bundle = 1 };

}  // namespace dinosea
