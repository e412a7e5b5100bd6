#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// Sets up a tween right after it is made, by chaining:
//   Tweens::move(obj, to, 0.5f).ease(Ease::OutQuad).delay(0.2f).loops(2, LoopType::Yoyo);
// Settings take hold when the tween next runs, so set them in the frame it is made. A handle to a
// finished or killed tween does nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& ease(Ease ease);
    TweenHandle& delay(float seconds);
    // `count` rounds in all, -1 for ever.
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    TweenHandle& on_complete(std::function<void()> handler);
    // Runs on real time, also while the game is paused.
    TweenHandle& unscaled(bool unscaled = true);
    TweenHandle& id(std::string id);

    void kill();
    bool active() const;

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
