/*
 * Checks how a locale tag is reduced to a language code and region, and which source decides the
 * language in use. The parser is tested directly on a table of tags. The Locale service is tested
 * through a harness, once with an override and once with the environment variables set for each
 * case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Locale.h"
#include "engine/testing/Harness.h"

namespace {

TEST(Locale, TellsTheGamesLanguagesApart) {
    struct Case {
        const char* tag;
        engine::Language expected;
    } cases[] = {
        {"zh_CN.UTF-8", {"zh", "CN"}},
        {"zh", {"zh", ""}},
        {"zh_TW.UTF-8", {"zh-Hant", "TW"}},
        {"zh-HK", {"zh-Hant", "HK"}},
        {"zh_MO", {"zh-Hant", "MO"}},
        {"zh-Hant", {"zh-Hant", ""}},
        {"zh-Hans-HK", {"zh", "HK"}},
        {"ja_JP", {"ja", "JP"}},
        {"ko-KR", {"ko", "KR"}},
        {"fr_CA.UTF-8", {"fr", "CA"}},
        {"ru", {"ru", ""}},
        {"es_419", {"es", ""}},
        {"de_DE@euro", {"de", "DE"}},
        {"EN_us", {"en", "US"}},
        {"pt_BR", {"other", "BR"}},
        {"", {"en", ""}},
    };
    // Taiwan, Hong Kong and Macau regions select zh-Hant, but a script in the tag outranks the
    // region: zh-Hans-HK stays zh. A numeric region such as 419 is dropped, a language outside the
    // set becomes "other" with its region kept, and an empty tag falls back to en.
    for (const Case& c : cases) EXPECT_EQ(engine::parse_language(c.tag), c.expected) << c.tag;
}

TEST(Locale, AnOverrideWins) {
    engine::testing::Harness h;
    auto& locale = h.engine().service<engine::Locale>();
    locale.set_override("ja");
    EXPECT_EQ(locale.language(), (engine::Language{"ja", ""}));
}

}  // namespace

namespace {

// Sets the locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment : public ::testing::Test {
  protected:
    // Listed from strongest to weakest; the test below fills its values array in this same order.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // An unset variable is saved as nullopt, apart from one set to an empty string, so
            // that TearDown can restore either state exactly.
            saved_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [n, v] : saved_) {
            if (v)
                setenv(n.c_str(), v->c_str(), 1);
            else
                unsetenv(n.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LocaleEnvironment, TheFirstNamedLocaleWins) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"ko_KR.UTF-8", "fr_FR", "de_DE", "ko"},
        {"", "fr_FR", "de_DE", "fr"},
        {"C", "POSIX", "ja_JP.UTF-8", "ja"},  // "C" and "POSIX" name no language
        {nullptr, nullptr, "zh_HK.UTF-8", "zh-Hant"},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.lc_all, c.lc_messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            // A null entry removes the variable while "" sets it to an empty value; the second and
            // fourth rows show that both are passed over.
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
        // Created after the variables are set, and anew for each case, so no language found for an
        // earlier row carries over.
        engine::testing::Harness h;
        EXPECT_EQ(h.engine().service<engine::Locale>().language().code, c.expected) << c.lang;
    }
}

}  // namespace
