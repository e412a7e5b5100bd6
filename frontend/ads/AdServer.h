#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/app/BuildTypes.h"

namespace dinosea {

// Where the ads of each store edition come from and which store pages a tile may open:
// the packaged settings "Jsons/AdServer", read once per run.
struct AdServerSettings {
    std::string Google;  // root of the Google editions' ad server, ending in "/"
    std::string Amazon;
    std::string HuaWei;
    std::string AppleChina;  // the Apple edition for players in China
    std::string Apple;       // the Apple edition elsewhere
    std::string Default;     // before any root was chosen
    // Link prefixes each edition may open ("https://host/path/").
    std::vector<std::string> GoogleLinks;
    std::vector<std::string> AmazonLinks;
    std::vector<std::string> HuaWeiLinks;
    std::vector<std::string> AppleLinks;
    float TimeoutSeconds = 10;
};

class AdServer {
  public:
    static const AdServerSettings& Settings();
    // Tests point the game at their own server.
    static void Override(std::optional<AdServerSettings> settings);

    static std::string Root(ExportType edition, const std::string& country);
    // Whether a store link from the configuration may be opened: http(s) only and, once its
    // path is normalised, under one of the edition's allowed prefixes.
    static bool IsAllowedLink(ExportType edition, const std::string& url);
    // root + "Texture/" + name + extension, with the name as one escaped path segment; empty
    // for a name that tries to leave its folder or carries a query.
    static std::string TextureUrl(const std::string& root, const std::string& name,
                                  const std::string& extension);
};

}  // namespace dinosea
