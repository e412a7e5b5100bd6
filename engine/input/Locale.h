#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

// The player's language as the game tells them apart: "zh" (simplified or unspecified),
// "zh-Hant" (traditional: Taiwan, Hong Kong, Macau), "ja", "ko", "fr", "ru", "es", "de", "en",
// or "other"; and the country code ("CN", "US"), empty when unknown.
struct Language {
    std::string code = "en";
    std::string country;
    bool operator==(const Language&) const = default;
};

// Reads a locale tag in either spelling: "zh_TW.UTF-8", "zh-Hant-HK", "de", "pt_BR@euro".
Language parse_language(std::string_view tag);

// The language of this run: from --lang when given, else the environment (LC_ALL,
// LC_MESSAGES, LANG), else the system's preferred locales, else English.
class Locale : public Service {
  public:
    explicit Locale(Engine&);

    const Language& language() const { return language_; }
    void set_override(std::string_view tag) { language_ = parse_language(tag); }

  private:
    Language language_;
};

}  // namespace engine
