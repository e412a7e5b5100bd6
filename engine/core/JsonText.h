#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Data nested deeper than this (objects and lists counted together) is refused: it is copied and
// written recursively, and no game file comes near it.
inline constexpr int max_json_depth = 128;

struct ParsedJson {
    std::optional<nlohmann::json> value;
    std::string error;  // "<origin>: ..." when there is no value
};

// Parses JSON text from `origin` (a file name, for messages). Every fault is an error, never an
// exception: bad syntax, a number too large for a double, invalid UTF-8, too deep nesting.
ParsedJson parse_json(std::string_view text, const std::string& origin);

// Whether `text` is well-formed UTF-8, as JSON text must be.
bool is_valid_utf8(std::string_view text);

}  // namespace engine
