/*
 * Checks how the JSON reader treats text it must refuse. One test walks the nesting limit from
 * both sides, the other feeds in broken texts and expects an empty value plus an error that starts
 * with the origin passed in.
 */
#include <gtest/gtest.h>

#include "engine/core/JsonText.h"

namespace {

using engine::max_json_depth;
using engine::parse_json;

// Depth 2 with inside "1" gives "[[1]]".
std::string nested_lists(int depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(JsonText, NestingIsRefusedPastTheLimitOnly) {
    EXPECT_TRUE(parse_json(nested_lists(max_json_depth), "a.json").value);
    auto deep = parse_json(nested_lists(max_json_depth + 1), "a.json");
    EXPECT_FALSE(deep.value);
    EXPECT_EQ(deep.error, "a.json: nested deeper than 128 levels");
    // Two real levels hold a string of 500 brackets that ends in an escaped quote. A depth count
    // that took that quote for the end of the string would go wrong.
    EXPECT_TRUE(
        parse_json(nested_lists(2, "\"" + std::string(500, '[') + "\\\"\""), "a.json").value)
        << "brackets inside text do not count";
}

TEST(JsonText, EveryFaultIsAnErrorNamingTheOrigin) {
    // In order: numbers too large for a double, a UTF-8 lead byte with no continuation, an object
    // cut short, empty text, and a second value after the first.
    const char* faults[] = {"[1e400]", "[-1e400]", "{\"a\": \"\xC3\"}", "{\"a\": ", "", "[1] 2"};
    for (const char* text : faults) {
        auto parsed = parse_json(text, "Scenes/x.json");
        EXPECT_FALSE(parsed.value) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(parsed.error.rfind("Scenes/x.json: ", 0), 0u) << parsed.error;
    }
}

}  // namespace
