/*
 * Turns a resource root into the folder prefix that the header's Load puts before a name, reads
 * packaged JSON text, and registers the roots under their names.
 */
#include "framework/managers/MgrResource.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace dinosea {

std::optional<std::string> MgrResource::Prefix(ResourceRoot type) {
    switch (type) {
        case ResourceRoot::Root:
            return "";
        case ResourceRoot::JsonRoot:
            return "Jsons/";
        case ResourceRoot::PrefabRoot:
            return "Prefabs/";
        case ResourceRoot::AnimationRoot:
            return "Animations/";
        case ResourceRoot::TextureRoot:
            return "Textures/";
        case ResourceRoot::AudioRoot:
            return "Audios/";
    }
    // A number cast to the enum from outside the table ends up here; Load then returns null
    // instead of trying a path.
    return std::nullopt;
}

std::optional<std::string> MgrResource::JsonRead(const std::string& name) {
    auto text = engine::Resources::instance().load_text("Jsons/" + name);
    // An empty file counts as missing, so a caller that gets a value has at least one character to
    // parse.
    if (!text || text->empty()) {
        engine::Log::warning("this is jsons is null !");
        return std::nullopt;
    }
    return text;
}

ENGINE_ENUM(ResourceRoot, {"Root", ResourceRoot::Root}, {"JsonRoot", ResourceRoot::JsonRoot},
            {"PrefabRoot", ResourceRoot::PrefabRoot},
            {"AnimationRoot", ResourceRoot::AnimationRoot},
            {"TextureRoot", ResourceRoot::TextureRoot}, {"AudioRoot", ResourceRoot::AudioRoot});

ENGINE_COMPONENT(MgrResource) {}

}  // namespace dinosea
