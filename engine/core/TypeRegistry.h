#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::string type_name;
    // Reads a data value into the component; throws FieldError on a value of the wrong type.
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&, FieldContext&)> write;
    // The component gives this field its value itself when the scene starts (a cached
    // component, a starting state, a measured position): data must not set it.
    bool set_at_start = false;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
    std::function<void(Component&, const std::string&)> call_string;
    std::function<void(Component&, float)> call_float;
};

// What the engine knows of one component type: its name, how to make one, its fields and the
// methods that can be called by name. Base types' fields and methods are inherited.
class TypeInfo {
  public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::optional<std::type_index> base;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* find_field(const std::string& field) const;
    const MethodInfo* find_method(const std::string& method) const;
    // Own fields after the base's, in registration order.
    std::vector<const FieldInfo*> all_fields() const;
    const TypeInfo* base_info() const;
    bool is_a(std::type_index t) const;
};

class TypeRegistry {
  public:
    static TypeRegistry& instance();

    void add(TypeInfo info);
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>> by_name_;
    std::map<std::type_index, TypeInfo*> by_type_;
};

// Describes a component type inside its registration block.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = std::type_index(typeid(B));
        return *this;
    }

    template <class V>
    TypeBuilder& field(const std::string& name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.type_name = FieldCodec<V>::type_name();
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c, FieldContext& ctx) {
            return FieldCodec<V>::write(static_cast<const T&>(c).*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Marks the field registered last as one the component sets itself at start.
    TypeBuilder& set_at_start() {
        info_.fields.back().set_at_start = true;
        return *this;
    }

    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        MethodInfo m;
        m.name = name;
        m.call = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        MethodInfo m;
        m.name = name;
        m.call_string = [fn](Component& c, const std::string& s) { (static_cast<T&>(c).*fn)(s); };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(std::string)) {
        MethodInfo m;
        m.name = name;
        m.call_string = [fn](Component& c, const std::string& s) { (static_cast<T&>(c).*fn)(s); };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(float)) {
        MethodInfo m;
        m.name = name;
        m.call_float = [fn](Component& c, float v) { (static_cast<T&>(c).*fn)(v); };
        info_.methods.push_back(std::move(m));
        return *this;
    }

  private:
    TypeInfo& info_;
};

template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.make = [] {
                auto component = std::make_unique<T>();
                component->Component::hooks_ = hooks_of<T>();
                return std::unique_ptr<Component>(std::move(component));
            };
        }
        TypeBuilder<T> builder(info);
        describe(builder);
        TypeRegistry::instance().add(std::move(info));
    }
};

}  // namespace engine

// Registers a component type under its own name; the block describes fields and methods:
//
//   ENGINE_COMPONENT(MgrData) { t.field("isStopAudio", &MgrData::isStopAudio); }
#define ENGINE_COMPONENT(Type) ENGINE_COMPONENT_NAMED(Type, #Type, Type)

// For types whose data name differs from the C++ identifier, or that live in a namespace.
#define ENGINE_COMPONENT_NAMED(Type, DataName, Id)                                     \
    static void engine_describe_##Id(::engine::TypeBuilder<Type>& t);                  \
    [[maybe_unused]] static const ::engine::TypeRegistrar<Type> engine_registrar_##Id( \
        DataName, &engine_describe_##Id);                                              \
    static void engine_describe_##Id([[maybe_unused]] ::engine::TypeBuilder<Type>& t)
