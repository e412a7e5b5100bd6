/*
 * Checks that JSON text is turned into a typed record field by field, and that bad input is
 * reported at the right level. A wrong field leaves the record usable: the field keeps its default
 * and a line naming its path goes into problems. Text that cannot be parsed, or has no object at
 * the top, gives no record and one error. The tests therefore check the record before they look
 * inside it.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"
#include "tests/engine/storage/SampleRecords.h"

namespace {

using test_support::Message;

TEST(JsonRecord, MapsNestedRecordsAndListsFieldByField) {
    auto result = engine::read_json_record<Message>(R"({
        "Type": 1, "BGColor": {"r": 10, "g": 20, "b": 30, "a": 0}, "StoreList": [7, 9],
        "ADItemMessages": [{"AppID": 7, "StoreAdd": "https://store/7", "RandomAd": true, "Scale": 2},
                           {"AppID": 9}],
        "Unknown": "ignored"})");
    ASSERT_TRUE(result.record) << result.error;
    const Message& m = *result.record;
    EXPECT_EQ(m.Type, 1);
    EXPECT_EQ(m.BGColor.g, 20);
    EXPECT_EQ(m.StoreList, (std::vector<int>{7, 9}));
    // Must stop on a wrong count, because the elements are indexed below.
    ASSERT_EQ(m.ADItemMessages.size(), 2u);
    EXPECT_EQ(m.ADItemMessages[0].StoreAdd, "https://store/7");
    EXPECT_TRUE(m.ADItemMessages[0].RandomAd);
    EXPECT_EQ(m.ADItemMessages[0].Scale, 2.0f) << "a whole number reads as a float";
    // The second item gives only an AppID, so the rest of it shows the defaults.
    EXPECT_EQ(m.ADItemMessages[1].StoreAdd, "") << "missing keys keep their defaults";
    EXPECT_EQ(m.ADItemMessages[1].Scale, 1.0f);
    EXPECT_TRUE(result.problems.empty());
}

TEST(JsonRecord, MistypedOrMisspelledFieldsKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* problem;  // empty: none expected
    };
    // Each case has at most one fault, and the path in its message counts list elements from 0, so
    // "two" is StoreList[1]. Null counts as a wrong type, not as a missing key. 3.5 is not
    // rounded, Small takes neither 300 nor -1, and 1e39 is above the largest float.
    const Case cases[] = {
        {R"({"type": 3})", ""},  // keys are case-sensitive
        {R"({"Type": "3"})", "Type: expected a whole number"},
        {R"({"Type": 3.5})", "Type: expected a whole number"},
        {R"({"Type": 99999999999})", "Type: expected a number in range"},
        {R"({"Small": 300})", "Small: expected a number in range"},
        {R"({"Small": -1})", "Small: expected a number in range"},
        {R"({"StoreList": [1, "two", 3]})", "StoreList[1]: expected a whole number"},
        {R"({"StoreList": 5})", "StoreList: expected a list"},
        {R"({"BGColor": [1, 2, 3]})", "BGColor: expected an object"},
        {R"({"ADItemMessages": [{"AppID": 1, "RandomAd": 1}]})",
         "ADItemMessages[0].RandomAd: expected true or false"},
        {R"({"Type": null})", "Type: expected a whole number"},
        {R"({"ADItemMessages": [{"Scale": 1e39}]})",
         "ADItemMessages[0].Scale: expected a number in range"},
    };
    for (const auto& c : cases) {
        auto result = engine::read_json_record<Message>(c.json);
        ASSERT_TRUE(result.record) << c.json;
        const Message& m = *result.record;
        // These defaults are checked in every case, whichever field is at fault, so a bad field
        // cannot disturb its neighbours. The list must still be its default {42}, not the readable
        // 1 and 3.
        EXPECT_EQ(m.Type, -1) << c.json;
        EXPECT_EQ(m.StoreList, std::vector<int>{42})
            << c.json << ": a list with a wrong element stays whole";
        EXPECT_EQ(m.Small, 9) << c.json;
        EXPECT_EQ(m.BGColor.r, 0) << c.json;
        // True when the expected message has at least one character.
        if (*c.problem) {
            ASSERT_EQ(result.problems.size(), 1u) << c.json;
            EXPECT_EQ(result.problems[0], c.problem);
        } else {
            EXPECT_TRUE(result.problems.empty()) << c.json;
        }
    }
    // Inside a list of records, only the mistyped field of that record keeps its default.
    auto result =
        engine::read_json_record<Message>(R"({"ADItemMessages": [{"AppID": 1, "RandomAd": 1}]})");
    ASSERT_EQ(result.record->ADItemMessages.size(), 1u);
    EXPECT_EQ(result.record->ADItemMessages[0].AppID, 1);
}

TEST(JsonRecord, TextThatIsNotAnObjectIsAClearError) {
    struct Case {
        const char* text;
        const char* error_part;
    };
    // The thousand brackets are balanced, so only the depth is at fault. The cases below keep a
    // pointer into this string, so it has to outlive them.
    const std::string deep = "{\"Type\": " + std::string(1000, '[') + std::string(1000, ']') + "}";
    // 1e400 is well formed but too big for a double, and it is refused as invalid. Byte positions
    // count from 1, so a page of HTML fails at byte 1.
    const Case cases[] = {
        {"{\"Type\": 1e400}", "AdConfig.json: not valid JSON"},
        {deep.c_str(), "AdConfig.json: nested deeper than"},
        {"{\"Type\": 1", "AdConfig.json: not valid JSON at byte"},
        {"", "AdConfig.json: not valid JSON"},
        {"<html>502 Bad Gateway</html>", "AdConfig.json: not valid JSON at byte 1"},
        {"[1, 2]", "AdConfig.json: expected an object at the top"},
        {"\"text\"", "AdConfig.json: expected an object at the top"},
    };
    for (const auto& c : cases) {
        // The second argument is the name that opens the error messages.
        auto result = engine::read_json_record<Message>(c.text, "AdConfig.json");
        EXPECT_FALSE(result.record) << c.text;
        EXPECT_NE(result.error.find(c.error_part), std::string::npos)
            << c.text << " -> " << result.error;
    }
}

}  // namespace
