#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/Engine.h"

namespace engine {

// Skeletons by name from Resources/Animations/NAME.json, read once per run.
class SkeletonLibrary : public Service {
  public:
    explicit SkeletonLibrary(Engine& engine) : engine_(engine) {}

    // Null, with the faults in the log (once per name), when there is no such skeleton or its
    // data is not sound.
    std::shared_ptr<const Skeleton> find(const std::string& name);

  private:
    std::shared_ptr<const Skeleton> read(const std::string& name);

    Engine& engine_;
    std::map<std::string, std::shared_ptr<const Skeleton>> cache_;
};

}  // namespace engine
