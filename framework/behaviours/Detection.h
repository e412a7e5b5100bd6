#pragma once

#include <functional>

#include "engine/core/GameObject.h"

namespace dinosea {

// Per-device layout corrections for screens with corner buttons. The hooks change nothing;
// Adapter places a button at the fixed x of its kind.
class Detection {
  public:
    enum class DeviceType { None = 0, Home = 1, Ad = 2, AdClose = 3, Rate = 4 };

    static void DetectionDeviceModel(engine::GameObject* /*go*/, DeviceType /*type*/) {}
    static void DetectionDeviceModel(const std::function<void()>& /*action*/) {}
    static void Adapter(engine::GameObject* go, DeviceType type);
};

}  // namespace dinosea
