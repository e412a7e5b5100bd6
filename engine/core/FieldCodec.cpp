/*
 * Reads typed fields out of JSON and writes them back, for the codecs whose bodies are not in the
 * header. Vectors and colours are checked for shape first, then each number for range through
 * read_number. References to objects, components and templates are handed to the FieldContext that
 * the caller passes along. Shape and range failures raise a FieldError. Prefab and MethodCall also
 * act on what was read: one copies its source, the other calls a method on its target.
 */
#include "engine/core/FieldCodec.h"

#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

using nlohmann::json;

// Signed and unsigned integers share one wording, since the JSON library stores 5 and -5 as
// different types.
const char* json_kind(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true/false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "text";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Gives messages such as "expected [x, y], got text".
void field_mismatch(const char* expected, const json& j) {
    throw FieldError(std::string("expected ") + expected + ", got " + json_kind(j));
}

// Whole numbers pass as well as fractions; a value such as 1e39, too large for a float, is refused
// by number_in_range.
float read_number(const json& j) {
    if (!j.is_number()) field_mismatch("a number", j);
    return number_in_range<float>(j);
}

// Both parts are read before v is assigned, so a bad second number leaves v as it was.
void FieldCodec<Vec2>::read(const json& j, Vec2& v, FieldContext&) {
    if (!j.is_array() || j.size() != 2) field_mismatch("[x, y]", j);
    v = {read_number(j[0]), read_number(j[1])};
}

// Two numbers are enough: [3, 4] gives (3, 4, 0).
void FieldCodec<Vec3>::read(const json& j, Vec3& v, FieldContext&) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) field_mismatch("[x, y, z]", j);
    v = {read_number(j[0]), read_number(j[1]), j.size() == 3 ? read_number(j[2]) : 0.0f};
}

void FieldCodec<Color>::read(const json& j, Color& v, FieldContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested too because sscanf ignores trailing text and %2x accepts a single
        // digit. "#FF8000" yields r=255, g=128, b=0 and leaves a at 255, so the colour is about
        // (1, 0.5, 0, 1).
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) throw FieldError("a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    // List values are stored as given, without clamping; a missing fourth value means opaque.
    if (!j.is_array() || j.size() < 3 || j.size() > 4) field_mismatch("[r, g, b, a]", j);
    v = {read_number(j[0]), read_number(j[1]), read_number(j[2]),
         j.size() == 4 ? read_number(j[3]) : 1.0f};
}

void FieldCodec<Ref<GameObject>>::read(const json& j, Ref<GameObject>& v, FieldContext& ctx) {
    v = Ref<GameObject>(ctx.resolve_object(j));
}

json FieldCodec<Ref<GameObject>>::write(const Ref<GameObject>& v, FieldContext& ctx) {
    return ctx.write_object(v.get());
}

// A "component" name in the data replaces the type passed in; with neither, components of every
// type count.
Component* FieldContext::resolve_component(const json& j, const TypeInfo* type) {
    if (j.is_null()) return nullptr;
    GameObject* g = resolve_object(j);
    if (!g) return nullptr;
    if (j.contains("component")) {
        if (!j["component"].is_string())
            throw FieldError("\"component\" must name a component type");
        type = TypeRegistry::instance().find(j["component"].get<std::string>());
        if (!type)
            throw FieldError("unknown component type \"" + j["component"].get<std::string>() +
                             "\"");
    }
    // Counts down over matching components only: for index 1 among A, X, X with type X, A is
    // skipped, the first X lowers the index to 0 and the second X is returned. An index past the
    // last match, or a negative one, ends in the error below.
    int index = j.value("index", 0);
    for (Component* c : g->components()) {
        if (type && (!c->type_info() || !c->type_info()->is_a(type->type))) continue;
        if (index-- == 0) return c;
    }
    throw FieldError("broken reference: \"" + g->path() + "\" has no such component");
}

// The nullptr becomes a JSON null, which resolve_component reads back as no component.
json FieldContext::write_component(const Component*) {
    return nullptr;
}

json FieldContext::write_template(const std::shared_ptr<const Template>& t) {
    return t ? json{{"template", t->path()}} : json(nullptr);
}

void FieldCodec<std::shared_ptr<const Template>>::read(const json& j,
                                                       std::shared_ptr<const Template>& v,
                                                       FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
        field_mismatch("{\"template\": path}", j);
    v = ctx.resolve_template(j["template"].get<std::string>());
}

// Clearing v first means it never holds both a template and an object, whatever it held before.
void FieldCodec<Prefab>::read(const json& j, Prefab& v, FieldContext& ctx) {
    v = Prefab{};
    if (j.is_null()) return;
    if (j.is_object() && j.contains("template")) {
        FieldCodec<std::shared_ptr<const Template>>::read(j, v.tmpl, ctx);
        return;
    }
    v.object = Ref<GameObject>(ctx.resolve_object(j));
}

json FieldCodec<Prefab>::write(const Prefab& v, FieldContext& ctx) {
    if (v.tmpl) return ctx.write_template(v.tmpl);
    return ctx.write_object(v.object.get());
}

// The template wins when both are set. A Ref to a freed object reads null, so a lost original ends
// in the warning and a null result that callers must handle.
GameObject* Prefab::instantiate(GameObject* parent) const {
    if (tmpl) return GameObject::instantiate(*tmpl, parent);
    if (GameObject* o = object.get()) return GameObject::instantiate(*o, parent);
    Log::warning("Nothing to copy: the template is missing");
    return nullptr;
}

GameObject* Prefab::instantiate(Vec3 position, float rotation, GameObject* parent) const {
    if (tmpl) return GameObject::instantiate(*tmpl, position, rotation, parent);
    if (GameObject* o = object.get())
        return GameObject::instantiate(*o, position, rotation, parent);
    Log::warning("Nothing to copy: the template is missing");
    return nullptr;
}

std::string Prefab::name() const {
    if (tmpl) return tmpl->name();
    if (GameObject* o = object.get()) return o->name();
    return {};
}

// A null target is accepted and its method name goes unchecked; with a target, the method must be
// registered on its type. v is assigned only after these checks.
void FieldCodec<MethodCall>::read(const json& j, MethodCall& v, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string() ||
        !j.contains("target"))
        field_mismatch("{\"target\": {...}, \"method\": name}", j);
    Component* c = ctx.resolve_component(j["target"], nullptr);
    std::string method = j["method"].get<std::string>();
    if (c && (!c->type_info() || !c->type_info()->find_method(method)))
        throw FieldError("no method \"" + method + "\" on the target component");
    v.target = Ref<Component>(c);
    v.method = method;
    v.arg = j.value("arg", json());
}

// "arg" is left out when null, matching the default that read fills in.
json FieldCodec<MethodCall>::write(const MethodCall& v, FieldContext& ctx) {
    json j{{"target", ctx.write_component(v.target.get())}, {"method", v.method}};
    if (!v.arg.is_null()) j["arg"] = v.arg;
    return j;
}

// A target that is empty or already freed makes this a silent no-op. A number is passed as a
// float, so 3 arrives as 3.0f; null, true/false, lists and objects lead to the call without an
// argument.
void MethodCall::invoke() const {
    Component* c = target.get();
    if (!c) return;
    if (arg.is_string())
        c->call_method(method, arg.get<std::string>());
    else if (arg.is_number())
        c->call_method(method, arg.get<float>());
    else
        c->call_method(method);
}

}  // namespace engine
