/*
 * Ties each build setting to its name as text, which lets App's enum fields be written by name; a
 * new enum value needs an entry here too.
 */
#include "framework/app/BuildTypes.h"

#include "engine/core/FieldCodec.h"

namespace dinosea {

ENGINE_ENUM(ExportType, {"GoogleFree", ExportType::GoogleFree},
            {"GooglePaid", ExportType::GooglePaid}, {"AmazonFree", ExportType::AmazonFree},
            {"AmazonPaid", ExportType::AmazonPaid}, {"HuaWeiFree", ExportType::HuaWeiFree},
            {"HuaWeiPaid", ExportType::HuaWeiPaid}, {"ApplePay", ExportType::ApplePay});
ENGINE_ENUM(AssetType, {"Resource", AssetType::Resource}, {"Bundle", AssetType::Bundle});

}  // namespace dinosea
