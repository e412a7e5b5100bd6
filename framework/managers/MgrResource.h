#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"

namespace dinosea {

// The packaged resource folders, in the order data names them.
enum class ResourceRoot {
    Root = 0,  // the name is used unchanged
    JsonRoot = 1,
    PrefabRoot = 2,
    AnimationRoot = 3,
    TextureRoot = 4,
    AudioRoot = 5,
};

// Loads packaged resources by name from one of the resource folders.
class MgrResource : public engine::Component {
  public:
    // The folder prefix of `type`; nothing for a value outside the table.
    static std::optional<std::string> Prefix(ResourceRoot type);

    // The resource of type T at the folder of `type` followed by `objectName`, or null.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& objectName, ResourceRoot type) {
        auto prefix = Prefix(type);
        if (!prefix) return nullptr;
        return engine::Resources::instance().load<T>(*prefix + objectName);
    }

    // The text of "Jsons/<name>"; nothing, with a warning, when it is missing or empty.
    std::optional<std::string> JsonRead(const std::string& name);
};

}  // namespace dinosea
