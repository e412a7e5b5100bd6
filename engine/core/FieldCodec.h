/*
 * Maps each supported field type to a FieldCodec specialisation that names the type, reads it from
 * JSON and writes it back. Codecs for plain values work alone, while those for references call the
 * FieldContext, whose overrides decide how a path becomes an object or template. The list codec
 * calls the codec of its item type, so lists nest. Bad data travels up as a FieldError, and each
 * list on the way adds the item's position. Enum codecs depend on name tables that static
 * registrars fill at start-up.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// Declarations suffice here, but code that uses FieldCodec<Ref<C>> needs Component and C complete,
// for is_base_of and dynamic_cast.
class Component;
class GameObject;
class Template;
class TypeInfo;

// A data value that does not fit its field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves and writes references while fields are read from data or copied.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // {"ref": path}: an object by path from the scene or template root.
    virtual GameObject* resolve_object(const nlohmann::json& ref) = 0;
    // The result is shared, so a field that stores it keeps the template alive.
    virtual std::shared_ptr<const Template> resolve_template(const std::string& path) = 0;
    // {"ref": path, "component": "Type", "index": n}: the n-th component of that type there.
    virtual Component* resolve_component(const nlohmann::json& ref, const TypeInfo* type);
    // Receives null for an empty reference, as the codecs pass on v.get() untested.
    virtual nlohmann::json write_object(const GameObject* object) = 0;
    // The base version writes null; a context that must preserve component references has to
    // override it.
    virtual nlohmann::json write_component(const Component* component);
    nlohmann::json write_template(const std::shared_ptr<const Template>& t);
};

// A template or a live object to copy: fields that make copies hold one of these.
struct Prefab {
    // Tested before object wherever a Prefab is used.
    std::shared_ptr<const Template> tmpl;
    Ref<GameObject> object;

    // Can turn false later without any assignment, once the referenced object is freed.
    explicit operator bool() const { return tmpl || object; }
    // A copy of a live object takes the original's position and rotation; a template copy keeps
    // the pose in its data.
    GameObject* instantiate(GameObject* parent = nullptr) const;
    GameObject* instantiate(Vec3 position, float rotation, GameObject* parent = nullptr) const;
    std::string name() const;
};

// A call of a registered method on a component, set up in data (button listeners and the like):
// {"target": {"ref": "Path", "component": "Type"}, "method": "Name", "arg": "text"}.
struct MethodCall {
    Ref<Component> target;
    std::string method;
    // Stays null when the data has no "arg", and the method is then called without one.
    nlohmann::json arg;
    void invoke() const;
};

// Names and values of an enumeration, for data that names them.
template <class E>
struct EnumNames {
    // The table is a local static, so it is built on first use and is ready for registrars that
    // run during static initialisation, in whatever order source files are initialised.
    static std::vector<std::pair<std::string, int>>& table() {
        static std::vector<std::pair<std::string, int>> t;
        return t;
    }
};

template <class E>
struct EnumRegistrar {
    // Entries are appended without a duplicate check. Lookups take the first match, so the name
    // listed first for a value is the one written out.
    EnumRegistrar(std::initializer_list<std::pair<const char*, E>> values) {
        auto& t = EnumNames<E>::table();
        for (auto& [n, v] : values) t.emplace_back(n, static_cast<int>(v));
    }
};

// Type is pasted into a variable name, so it must be a single identifier without "::". The
// registrar is static: used in a header, it appends the same entries once per source file that
// includes it, which first-match lookups tolerate.
#define ENGINE_ENUM(Type, ...)                                                       \
    [[maybe_unused]] static const ::engine::EnumRegistrar<Type> engine_enum_##Type { \
        __VA_ARGS__                                                                  \
    }

const char* json_kind(const nlohmann::json& j);
// Being noreturn, it lets callers carry on after a failed check without an else or a return.
[[noreturn]] void field_mismatch(const char* expected, const nlohmann::json& j);
float read_number(const nlohmann::json& j);

// A JSON number as V, refused with a FieldError when V cannot hold it.
template <class V>
V number_in_range(const nlohmann::json& j) {
    // j must already be known to hold a number. The library keeps unsigned and signed integers
    // apart, so each gets its own test, and upper limits are compared as 64-bit unsigned values to
    // avoid wrapping. For a 32-bit int, 3000000000 exceeds 2147483647 and is refused; for an
    // unsigned V, -1 is below the minimum of 0 and is refused.
    bool fits;
    if constexpr (std::is_integral_v<V>) {
        fits = j.is_number_unsigned()
                   ? j.get<std::uint64_t>() <=
                         static_cast<std::uint64_t>(std::numeric_limits<V>::max())
                   : j.get<std::int64_t>() >=
                             static_cast<std::int64_t>(std::numeric_limits<V>::min()) &&
                         (j.get<std::int64_t>() < 0 ||
                          static_cast<std::uint64_t>(j.get<std::int64_t>()) <=
                              static_cast<std::uint64_t>(std::numeric_limits<V>::max()));
    } else {
        // Compared as double, before any narrowing. A NaN fails the comparison and is refused as
        // well.
        fits = std::abs(j.get<double>()) <= std::numeric_limits<V>::max();
    }
    if (!fits) throw FieldError("expected a number in range");
    return j.get<V>();
}

// Declared but not defined, so a field type without a codec fails to compile. The second parameter
// exists for the enable_if conditions below.
template <class V, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static const char* type_name() { return "bool"; }
    static void read(const nlohmann::json& j, bool& v, FieldContext&) {
        // Whole numbers stand in for true/false, 0 being false; 1.0 is a float in JSON and is
        // refused.
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int>() != 0;
        else
            field_mismatch("bool", j);
    }
    static nlohmann::json write(bool v, FieldContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static const char* type_name() { return std::is_integral_v<V> ? "int" : "float"; }
    static void read(const nlohmann::json& j, V& v, FieldContext&) {
        // Refuses 2.5 and also 2.0 for an integer field. It has to come before number_in_range,
        // whose integer conversion would drop the fraction. A float field does accept whole
        // numbers.
        if (std::is_integral_v<V> && j.is_number_float()) field_mismatch("int", j);
        if (!j.is_number()) field_mismatch(type_name(), j);
        v = number_in_range<V>(j);
    }
    static nlohmann::json write(V v, FieldContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* type_name() { return "enum"; }
    static void read(const nlohmann::json& j, E& v, FieldContext&) {
        const auto& table = EnumNames<E>::table();
        if (j.is_number_integer()) {
            // Numbers bypass the name table, so a value that write could only give as a number can
            // be read back.
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (j.is_string()) {
            // Names must match exactly, including case.
            for (auto& [n, value] : table)
                if (n == j.get<std::string>()) {
                    v = static_cast<E>(value);
                    return;
                }
            throw FieldError("unknown enum value \"" + j.get<std::string>() + "\"");
        }
        field_mismatch("enum name or number", j);
    }
    // Falls back to the number when the value has no registered name.
    static nlohmann::json write(E v, FieldContext&) {
        for (auto& [n, value] : EnumNames<E>::table())
            if (value == static_cast<int>(v)) return n;
        return static_cast<int>(v);
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* type_name() { return "string"; }
    static void read(const nlohmann::json& j, std::string& v, FieldContext&) {
        if (!j.is_string()) field_mismatch("string", j);
        v = j.get<std::string>();
    }
    static nlohmann::json write(const std::string& v, FieldContext&) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static const char* type_name() { return "vec2"; }
    static void read(const nlohmann::json& j, Vec2& v, FieldContext&);
    // A braced list of numbers becomes a JSON array, the shape read expects.
    static nlohmann::json write(Vec2 v, FieldContext&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static const char* type_name() { return "vec3"; }
    static void read(const nlohmann::json& j, Vec3& v, FieldContext&);
    static nlohmann::json write(Vec3 v, FieldContext&) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
    static const char* type_name() { return "color"; }
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static void read(const nlohmann::json& j, Color& v, FieldContext&);
    // Writes four numbers even if the colour was read from text or from three.
    static nlohmann::json write(Color v, FieldContext&) { return {v.r, v.g, v.b, v.a}; }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static const char* type_name() { return "object"; }
    static void read(const nlohmann::json& j, Ref<GameObject>& v, FieldContext& ctx);
    static nlohmann::json write(const Ref<GameObject>& v, FieldContext& ctx);
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static const char* type_name() { return "component"; }
    static void read(const nlohmann::json& j, Ref<C>& v, FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        // No type is passed, so with the base resolve_component an "index" without a "component"
        // name counts components of every type. The cast afterwards checks that the one found is a
        // C.
        Component* c = ctx.resolve_component(j, nullptr);
        C* typed = dynamic_cast<C*>(c);
        if (c && !typed) throw FieldError("the referenced component has another type");
        v = Ref<C>(typed);
    }
    static nlohmann::json write(const Ref<C>& v, FieldContext& ctx);
};

template <>
struct FieldCodec<Prefab> {
    static const char* type_name() { return "prefab"; }
    static void read(const nlohmann::json& j, Prefab& v, FieldContext& ctx);
    static nlohmann::json write(const Prefab& v, FieldContext& ctx);
};

template <>
struct FieldCodec<std::shared_ptr<const Template>> {
    static const char* type_name() { return "template"; }
    static void read(const nlohmann::json& j, std::shared_ptr<const Template>& v,
                     FieldContext& ctx);
    static nlohmann::json write(const std::shared_ptr<const Template>& v, FieldContext& ctx) {
        return ctx.write_template(v);
    }
};

template <>
struct FieldCodec<MethodCall> {
    static const char* type_name() { return "call"; }
    static void read(const nlohmann::json& j, MethodCall& v, FieldContext& ctx);
    static nlohmann::json write(const MethodCall& v, FieldContext& ctx);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static const char* type_name() { return "list"; }
    static void read(const nlohmann::json& j, std::vector<V>& v, FieldContext& ctx) {
        if (!j.is_array()) field_mismatch("list", j);
        // Items go into a fresh list that replaces v only once all have been read, so a failure
        // leaves v unchanged.
        std::vector<V> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<V>::read(j[i], out[i], ctx);
            } catch (const FieldError& e) {
                // Nested lists stack their prefixes, as in "item 2: item 0: expected a number in
                // range".
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    static nlohmann::json write(const std::vector<V>& v, FieldContext& ctx) {
        // Starting from an explicit array makes an empty list come out as [] and not null.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : v) out.push_back(FieldCodec<V>::write(item, ctx));
        return out;
    }
};

// A json value kept as it stands, for fields whose shape the component checks itself.
template <>
struct FieldCodec<nlohmann::json> {
    static const char* type_name() { return "json"; }
    static void read(const nlohmann::json& j, nlohmann::json& v, FieldContext&) { v = j; }
    static nlohmann::json write(const nlohmann::json& v, FieldContext&) { return v; }
};

template <class C>
nlohmann::json FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::write(
    const Ref<C>& v, FieldContext& ctx) {
    // An empty Ref passes null to the context.
    return ctx.write_component(v.get());
}

}  // namespace engine
