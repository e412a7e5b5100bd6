#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

// An asset loaded from a bundle over a frame; null asset with an error text when it failed.
template <class T>
class AssetLoadOperation : public AsyncOperation {
  public:
    explicit AssetLoadOperation(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::shared_ptr<const T>& asset() const { return asset_; }

    // Called by the bundle that loads it.
    void complete(std::shared_ptr<const T> asset, std::string error) {
        asset_ = std::move(asset);
        finish(std::move(error));
    }

  private:
    std::string name_;
    std::shared_ptr<const T> asset_;
};

}  // namespace engine
