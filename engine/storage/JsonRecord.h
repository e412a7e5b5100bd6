/*
 * Fills a plain struct from JSON text, choosing each conversion at compile time from the member's
 * C++ type. read_json_record parses the text, insists on an object at the top and passes it to
 * read_record, which runs the record's fields() with a JsonFields visitor. Each field() call looks
 * up its key and hands the value to read_value, which goes back to read_record for nested records
 * and to itself for list elements. One problems list is shared by reference through this
 * recursion, while a path such as "items[2].name" grows with the depth to say where a problem
 * arose.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/JsonText.h"

namespace engine {

// Maps JSON objects onto plain record structs, field by field. A record type describes its
// fields once:
//
//   template <> struct JsonRecord<AdItem> {
//       static void fields(JsonFields<AdItem>& f) { f.field("AppID", &AdItem::AppID); ... }
//   };
//
// Keys are case-sensitive. A missing key, or a value of the wrong type (a list with one wrong
// element included), leaves the field at its default; wrong types are listed in `problems`.
template <class R>
struct JsonRecord;

template <class R>
class JsonFields;

namespace json_detail {

// True when JsonRecord<T> has been specialised with a fields member; for other types the undefined
// primary template makes the second form drop out. The specialisation must be visible before the
// first use with T, because the answer is fixed from then on.
template <class T, class = void>
struct is_record : std::false_type {};
template <class T>
struct is_record<T, std::void_t<decltype(JsonRecord<T>::fields)>> : std::true_type {};

template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

template <class T>
bool read_value(const nlohmann::json& j, T& out, const std::string& where,
                std::vector<std::string>& problems);

template <class R>
void read_record(const nlohmann::json& j, R& out, const std::string& where,
                 std::vector<std::string>& problems) {
    JsonFields<R> fields(j, out, where, problems);
    JsonRecord<R>::fields(fields);
}

// On a mismatch this adds a message, returns false and leaves `out` untouched. A nested record
// returns true as soon as the value is an object, even if fields inside it added problems.
template <class T>
bool read_value(const nlohmann::json& j, T& out, const std::string& where,
                std::vector<std::string>& problems) {
    auto wrong = [&](const char* expected) {
        problems.push_back(where + ": expected " + expected);
        return false;
    };
    // Must come before the integral branch, since bool counts as an integral type too.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return wrong("true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return wrong("a whole number");
        // Unsigned values are compared as unsigned, so one above the int64 range cannot wrap to a
        // negative and slip through. For an 8-bit unsigned T, 300 exceeds 255 and is refused.
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return wrong("a number in range");
            out = static_cast<T>(v);
        } else {
            auto v = j.get<std::int64_t>();
            // The v > 0 test guards the cast: -5 cast to unsigned would be huge and wrongly
            // refused for an int.
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) >
                              static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                return wrong("a number in range");
            out = static_cast<T>(v);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return wrong("a number");
        // Refuses 1e39 for a float instead of letting it overflow; written as a negated <= so that
        // NaN would fail as well.
        if (!(std::abs(j.get<double>()) <= std::numeric_limits<T>::max()))
            return wrong("a number in range");
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return wrong("text");
        out = j.get<std::string>();
    } else if constexpr (is_vector<T>::value) {
        if (!j.is_array()) return wrong("a list");
        // Elements gather in a local list, so a bad one at index 1 ends the read without leaving
        // `out` half filled.
        T items;
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            if (!read_value(j[i], item, where + "[" + std::to_string(i) + "]", problems))
                return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (is_record<T>::value) {
        if (!j.is_object()) return wrong("an object");
        read_record(j, out, where, problems);
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(T) == 0, "no JSON reading for this field type");
    }
    return true;
}

}  // namespace json_detail

template <class R>
class JsonFields {
  public:
    JsonFields(const nlohmann::json& object, R& record, std::string where,
               std::vector<std::string>& problems)
        : object_(object), record_(record), where_(std::move(where)), problems_(problems) {}

    // Reads into a fresh T and assigns only on success. Keys missing from a nested object
    // therefore take the nested type's own defaults, not values the outer record gave that member.
    template <class T>
    void field(const char* key, T R::*member) {
        auto it = object_.find(key);
        if (it == object_.end()) return;
        T value{};
        std::string where = where_.empty() ? std::string(key) : where_ + "." + key;
        if (json_detail::read_value(*it, value, where, problems_))
            record_.*member = std::move(value);
    }

  private:
    const nlohmann::json& object_;
    R& record_;
    std::string where_;
    std::vector<std::string>& problems_;
};

// A record can be present along with problems, so testing `record` alone does not show that every
// field was read.
template <class R>
struct JsonReadResult {
    std::optional<R> record;            // empty when the text is not a JSON object
    std::string error;                  // why it is empty
    std::vector<std::string> problems;  // fields left at their defaults for a wrong type
};

// Reads `text` (from `origin`, for messages) into a record.
template <class R>
JsonReadResult<R> read_json_record(const std::string& text, const std::string& origin = "JSON") {
    JsonReadResult<R> result;
    auto parsed = parse_json(text, origin);
    if (!parsed.value) {
        result.error = std::move(parsed.error);
        return result;
    }
    const nlohmann::json& doc = *parsed.value;
    if (!doc.is_object()) {
        result.error = origin + ": expected an object at the top";
        return result;
    }
    R record{};
    json_detail::read_record(doc, record, "", result.problems);
    result.record = std::move(record);
    return result;
}

}  // namespace engine
