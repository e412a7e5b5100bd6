#include "frontend/ads/AdServer.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/net/Url.h"
#include "engine/storage/JsonRecord.h"
#include "frontend/ads/AdMessage.h"

// This specialization has to stand before LoadPackaged, whose read_json_record call needs it.
template <>
struct engine::JsonRecord<dinosea::AdServerSettings> {
    static void fields(JsonFields<dinosea::AdServerSettings>& f) {
        using R = dinosea::AdServerSettings;
        f.field("Google", &R::Google);
        f.field("Amazon", &R::Amazon);
        f.field("HuaWei", &R::HuaWei);
        f.field("AppleChina", &R::AppleChina);
        f.field("Apple", &R::Apple);
        f.field("Default", &R::Default);
        f.field("GoogleLinks", &R::GoogleLinks);
        f.field("AmazonLinks", &R::AmazonLinks);
        f.field("HuaWeiLinks", &R::HuaWeiLinks);
        f.field("AppleLinks", &R::AppleLinks);
        f.field("TimeoutSeconds", &R::TimeoutSeconds);
    }
};

namespace dinosea {

namespace {

// Holding the override in a function-local static means it exists by the time it is first used,
// even during start-up of other statics.
std::optional<AdServerSettings>& overridden() {
    static std::optional<AdServerSettings> settings;
    return settings;
}

// More lenient than ReadAdMessage: field problems are logged, yet the record is still used if
// there is one.
AdServerSettings LoadPackaged() {
    auto text = engine::Resources::instance().load_text("Jsons/AdServer");
    if (!text) {
        engine::Log::warning("There are no ad server settings (Jsons/AdServer); ads stay off");
        return {};
    }
    auto read = engine::read_json_record<AdServerSettings>(*text, "Jsons/AdServer");
    if (!read.error.empty()) engine::Log::error(read.error);
    for (const auto& p : read.problems) engine::Log::error("Jsons/AdServer: " + p);
    return read.record.value_or(AdServerSettings{});
}

// Accepts a name only as a single path segment. "a.b" passes, while "a/b", "a?b" and "a..b" are
// refused, the last because ".." is rejected anywhere in the name.
bool IsSafeSegment(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Reading bytes as unsigned matters for UTF-8: as a signed char, 0xE4 would be negative and be
    // refused as a control character.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '?' || c == '#') return false;
    return name.find("..") == std::string::npos;
}

}  // namespace

// The packaged file is not read while an override is set. Don't hold the returned reference across
// a call to Override, which may replace the object behind it.
const AdServerSettings& AdServer::Settings() {
    if (overridden()) return *overridden();
    static const AdServerSettings packaged = LoadPackaged();
    return packaged;
}

void AdServer::Override(std::optional<AdServerSettings> settings) {
    overridden() = std::move(settings);
}

std::string AdServer::Root(ExportType edition, const std::string& country) {
    const AdServerSettings& s = Settings();
    switch (StoreOf(edition)) {
        case AdStore::Google:
            return s.Google;
        case AdStore::Amazon:
            return s.Amazon;
        case AdStore::HuaWei:
            return s.HuaWei;
        case AdStore::Apple:
            break;
    }
    // The country matters only for Apple editions and must be exactly "CN".
    return country == "CN" ? s.AppleChina : s.Apple;
}

bool AdServer::IsAllowedLink(ExportType edition, const std::string& url) {
    if (!engine::is_openable_link(url)) return false;
    const AdServerSettings& s = Settings();
    AdStore store = StoreOf(edition);
    const auto& allowed = store == AdStore::Google   ? s.GoogleLinks
                          : store == AdStore::Amazon ? s.AmazonLinks
                          : store == AdStore::HuaWei ? s.HuaWeiLinks
                                                     : s.AppleLinks;
    // Judged by what the link leads to, so ".../google/../../elsewhere" or an escaped "%2e%2e"
    // cannot climb out of the store's pages; a prefix ends in "/", so
    // "https://store.example.evil" never passes for "https://store.example/".
    return std::any_of(allowed.begin(), allowed.end(), [&url](const std::string& prefix) {
        return engine::link_is_under(url, prefix);
    });
}

std::string AdServer::TextureUrl(const std::string& root, const std::string& name,
                                 const std::string& extension) {
    // The root is joined without adding a slash, so it must already end in one: "cat" with ".png"
    // gives root + "Texture/cat.png".
    if (root.empty() || !IsSafeSegment(name)) return {};
    return root + "Texture/" + engine::percent_encode_segment(name + extension);
}

}  // namespace dinosea
