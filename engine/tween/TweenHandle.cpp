/*
 * Each chained setter locks the weak pointer and writes straight into the tween it points to; once
 * the owner has dropped that tween the lock fails and the setter merely returns the handle, so a
 * chain can go on.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle& TweenHandle::ease(Ease ease) {
    if (auto t = tween_.lock()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (auto t = tween_.lock()) t->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (auto t = tween_.lock()) {
        // Any negative count is stored as -1, so loops(-5) equals loops(-1).
        t->loops = count < 0 ? -1 : count;
        t->loop_type = type;
    }
    return *this;
}

TweenHandle& TweenHandle::on_complete(std::function<void()> handler) {
    if (auto t = tween_.lock()) t->on_complete = std::move(handler);
    return *this;
}

TweenHandle& TweenHandle::unscaled(bool unscaled) {
    if (auto t = tween_.lock()) t->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::id(std::string id) {
    if (auto t = tween_.lock()) t->id = std::move(id);
    return *this;
}

void TweenHandle::kill() {
    if (auto t = tween_.lock()) t->kill();
}

bool TweenHandle::active() const {
    auto t = tween_.lock();
    return t && t->alive();
}

}  // namespace engine
