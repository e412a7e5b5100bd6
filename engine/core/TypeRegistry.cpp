/*
 * Stores component type descriptions and looks them up by name or by C++ type. by_name_ owns each
 * entry and by_type_ points at the same object. Inheritance is resolved at lookup: a type holds
 * just its base's type index, and base_info() asks the registry for it, so a base may be
 * registered after the types derived from it.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"

namespace engine {

const TypeInfo* TypeInfo::base_info() const {
    // A base that is not registered gives null too, and walks up the chain end there.
    return base ? TypeRegistry::instance().find(*base) : nullptr;
}

const FieldInfo* TypeInfo::find_field(const std::string& field) const {
    // Searches from the derived type upwards, so a redeclared field hides the base's.
    for (const TypeInfo* t = this; t; t = t->base_info())
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::find_method(const std::string& method) const {
    for (const TypeInfo* t = this; t; t = t->base_info())
        for (const MethodInfo& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::all_fields() const {
    std::vector<const FieldInfo*> out;
    if (const TypeInfo* b = base_info()) out = b->all_fields();
    for (const FieldInfo& f : fields) {
        // A redeclared field takes the derived type's place in the order: base fields a, b and own
        // fields a, c give b, a, c.
        std::erase_if(out, [&](const FieldInfo* o) { return o->name == f.name; });
        out.push_back(&f);
    }
    return out;
}

bool TypeInfo::is_a(std::type_index t) const {
    for (const TypeInfo* i = this; i; i = i->base_info())
        if (i->type == t) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, because the registrars are static objects in other files whose
    // construction order is not fixed.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(TypeInfo info) {
    // The first registration wins, so pointers already handed out by find() stay valid.
    if (by_name_.count(info.name)) {
        Log::error("Component type \"" + info.name + "\" is registered twice");
        return;
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    by_type_[owned->type] = owned.get();
    by_name_[owned->name] = std::move(owned);
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : by_name_) out.push_back(info.get());
    return out;
}

}  // namespace engine
