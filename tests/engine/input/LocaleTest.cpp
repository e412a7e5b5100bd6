#include <gtest/gtest.h>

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
    for (const Case& c : cases) EXPECT_EQ(engine::parse_language(c.tag), c.expected) << c.tag;
}

TEST(Locale, AnOverrideWins) {
    engine::testing::Harness h;
    auto& locale = h.engine().service<engine::Locale>();
    locale.set_override("ja");
    EXPECT_EQ(locale.language(), (engine::Language{"ja", ""}));
}

}  // namespace
