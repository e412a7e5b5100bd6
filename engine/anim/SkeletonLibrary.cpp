/*
 * Turns a skeleton name into a shared, immutable Skeleton, reading its JSON on the first request
 * and answering later ones from the cache.
 */
#include "engine/anim/SkeletonLibrary.h"

#include <filesystem>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/PackagedFiles.h"
#include "engine/core/SafePath.h"
#include "engine/core/Template.h"

namespace engine {
std::shared_ptr<const Skeleton> SkeletonLibrary::find(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    auto skeleton = read(name);
    // A null result is cached too, so a faulty name is logged once and is not read again by this
    // library.
    cache_.emplace(name, skeleton);
    return skeleton;
}

std::shared_ptr<const Skeleton> SkeletonLibrary::read(const std::string& name) {
    if (!is_safe_resource_path(name)) {
        Log::error("Skeleton name \"" + name + "\" is not a name below Animations/");
        return nullptr;
    }
    for (const auto& file :
         packaged_files(engine_.config(), "Resources/Animations/" + name, {".json"})) {
        auto text = read_text_file(file);
        // An unreadable file gives way to the next candidate, but the first readable one decides:
        // faults in it end the search.
        if (!text) continue;
        auto data = parse_json(*text, file.string());
        if (!data.value) {
            Log::error(data.error);
            return nullptr;
        }
        std::vector<std::string> errors;
        auto skeleton = Skeleton::parse(*data.value, errors);
        for (const auto& e : errors) Log::error(file.string() + ": " + e);
        if (!skeleton) return nullptr;
        // The name has to be set before the skeleton becomes const and shared.
        skeleton->set_name(name);
        return std::make_shared<const Skeleton>(std::move(*skeleton));
    }
    Log::error("No skeleton \"" + name + "\" in Resources/Animations/");
    return nullptr;
}

}  // namespace engine
