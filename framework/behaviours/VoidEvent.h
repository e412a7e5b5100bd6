#pragma once

#include <vector>

#include "engine/core/FieldCodec.h"

namespace dinosea {

// A parameterless event whose listeners are set up in scene data, as calls of registered
// methods: [{"target": {"ref": ..., "component": ...}, "method": "..."}].
struct VoidEvent {
    std::vector<engine::MethodCall> listeners;

    int GetPersistentEventCount() const { return static_cast<int>(listeners.size()); }
    void Invoke() const {
        for (const auto& l : listeners) l.invoke();
    }
};

}  // namespace dinosea

template <>
struct engine::FieldCodec<dinosea::VoidEvent> {
    static const char* type_name() { return "event"; }
    static void read(const nlohmann::json& j, dinosea::VoidEvent& v, FieldContext& ctx) {
        FieldCodec<std::vector<MethodCall>>::read(j, v.listeners, ctx);
    }
    static nlohmann::json write(const dinosea::VoidEvent& v, FieldContext& ctx) {
        return FieldCodec<std::vector<MethodCall>>::write(v.listeners, ctx);
    }
};
