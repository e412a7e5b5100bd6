/*
 * Reduces a locale tag to a Language the game knows, and picks the tag for this run. The Locale
 * constructor asks the environment first and SDL second, then passes the tag it found to
 * parse_language(), which splits it into subtags and sorts them by length. When neither source
 * names a locale, the default "en" of Language stands.
 */
#include "engine/input/Locale.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The views point into the caller's text, so that text has to outlive them. The encoding or
// modifier is cut off first: "zh_TW.UTF-8" gives "zh" and "TW".
std::vector<std::string_view> subtags(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string_view> out;
    while (!tag.empty()) {
        std::size_t cut = tag.find_first_of("-_");
        out.push_back(tag.substr(0, cut));
        if (cut == std::string_view::npos) break;
        tag.remove_prefix(cut + 1);
    }
    return out;
}

bool is_alpha(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

// A script subtag outranks the country: "zh-Hans-TW" is "zh", while "zh-TW" is "zh-Hant". The
// country must already be upper case.
std::string chinese(std::string_view script, const std::string& country) {
    std::string s = lower(script);
    if (s == "hant") return "zh-Hant";
    if (s == "hans") return "zh";
    bool traditional = country == "TW" || country == "HK" || country == "MO";
    return traditional ? "zh-Hant" : "zh";
}

// The first locale the environment names; "C" and "POSIX" name none.
std::string environment_tag() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view v(value);
        // A skipped value does not end the search: LC_ALL=C with LANG=fr_FR still gives "fr_FR".
        if (v == "C" || v.starts_with("C.") || v == "POSIX") continue;
        return value;
    }
    return {};
}

std::string preferred_locale_tag() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string tag;
    // SDL ends the list with an entry whose language is null, so the first entry may already be
    // the end.
    if (locales[0].language) {
        tag = locales[0].language;
        if (locales[0].country) tag += std::string("_") + locales[0].country;
    }
    // The language and country strings belong to this block, so they are copied into tag before it
    // is freed.
    SDL_free(locales);
    return tag;
}

}  // namespace

Language parse_language(std::string_view tag) {
    std::vector<std::string_view> parts = subtags(tag);
    Language out;
    if (parts.empty()) return out;
    std::string language = lower(parts[0]);
    std::string_view script;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Four letters are a script and two a country. Other subtags are passed over, so "es-419"
        // leaves the country empty.
        if (parts[i].size() == 4 && is_alpha(parts[i]))
            script = parts[i];
        else if (parts[i].size() == 2 && is_alpha(parts[i]))
            out.country = upper(parts[i]);
    }
    if (language == "zh")
        out.code = chinese(script, out.country);
    else if (language == "ja" || language == "ko" || language == "fr" || language == "ru" ||
             language == "es" || language == "de" || language == "en")
        out.code = language;
    else
        out.code = "other";
    return out;
}

Locale::Locale(Engine&) {
    std::string tag = environment_tag();
    if (tag.empty()) tag = preferred_locale_tag();
    if (!tag.empty()) language_ = parse_language(tag);
}

}  // namespace engine
