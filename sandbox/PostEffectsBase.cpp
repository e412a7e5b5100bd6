/*
 * Checks the shader name on the first request through the derived class's Supports and keeps the
 * answer, null included, so a shader changed later is not looked at and the warning appears at
 * most once per object.
 */
#include "sandbox/PostEffectsBase.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace dinosea {

engine::ImageEffect* PostEffectsBase::_Material() {
    if (!tried_) {
        tried_ = true;
        _material = GenerateMaterial(shader);
    }
    return _material;
}

engine::ImageEffect* PostEffectsBase::GenerateMaterial(const std::string& name) {
    if (name.empty()) return nullptr;
    if (!Supports(name)) {
        engine::Log::warning("PostEffectsBase: the effect \"" + name + "\" is not supported");
        return nullptr;
    }
    return this;
}

ENGINE_COMPONENT(PostEffectsBase) {
    t.base<engine::ImageEffect>();
    t.field("shader", &PostEffectsBase::shader);
}

}  // namespace dinosea
