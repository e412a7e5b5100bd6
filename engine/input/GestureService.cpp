/*
 * Turns the frame's touches into finger-down and finger-up calls on subscribed components. Each
 * frame dispatch() first picks the object under every touch, then tell() walks the listeners for
 * touches that began or ended. Callbacks may change the lists they are called from, so pick() and
 * tell() work on copies.
 */
#include "engine/input/GestureService.h"

#include <algorithm>

namespace engine {

GestureService::GestureService(Engine& engine) : input_(engine.service<Input>()) {
    // dispatch() needs touches that Input::begin_frame() has already refreshed, hence an order
    // value above Input's.
    engine.add_phase_hook(Phase::Input, kPhaseOrder, [this] { dispatch(); });
}

GestureService::Token GestureService::on_finger_down(Component& owner, FingerHandler handler) {
    listeners_.push_back({next_token_, Ref<Component>(&owner), std::move(handler), true});
    // Listeners and pickers draw from the same counter, so a token is unique across both lists.
    return next_token_++;
}

GestureService::Token GestureService::on_finger_up(Component& owner, FingerHandler handler) {
    listeners_.push_back({next_token_, Ref<Component>(&owner), std::move(handler), false});
    return next_token_++;
}

void GestureService::unsubscribe(Token token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

GestureService::Token GestureService::add_picker(Picker picker) {
    pickers_.emplace_back(next_token_, std::move(picker));
    return next_token_++;
}

void GestureService::remove_picker(Token token) {
    std::erase_if(pickers_, [token](const auto& p) { return p.first == token; });
}

GameObject* GestureService::pick(Vec2 screen_px) const {
    std::optional<Pick> best;
    // A copy: a picker may add or remove pickers.
    auto pickers = pickers_;
    for (const auto& [token, picker] : pickers) {
        std::optional<Pick> found = picker(screen_px);
        // The strict comparison keeps the earlier picker on a tie: with priorities 2, 5 and 5 the
        // second one wins.
        if (found && found->object && (!best || found->priority > best->priority)) best = found;
    }
    return best ? best->object.get() : nullptr;
}

GameObject* GestureService::object_under(int finger) const {
    auto it = under_.find(finger);
    return it == under_.end() ? nullptr : it->second.get();
}

void GestureService::dispatch() {
    under_.clear();
    const std::vector<Touch> touches = input_.touches();
    // All picks finish before the first handler runs, so a handler for one finger can already ask
    // object_under() about another.
    for (const Touch& t : touches) under_[t.finger] = Ref<GameObject>(pick(t.position));
    for (const Touch& t : touches) {
        if (t.finger == 0) primary_position_ = t.position;
        if (t.phase == TouchPhase::Began) tell(true, t.finger, t.position);
        if (t.phase == TouchPhase::Ended) tell(false, t.finger, t.position);
    }
}

void GestureService::tell(bool down, int finger, Vec2 position) {
    // Listeners whose owner is gone are removed here, at the next message, rather than when the
    // owner is destroyed.
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // A snapshot: handlers subscribe, unsubscribe and destroy objects while they are told.
    std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        if (l.down != down) continue;
        // The snapshot may hold a listener that an earlier handler has just unsubscribed, so its
        // token is looked up again in the live list.
        bool still_listening = std::any_of(listeners_.begin(), listeners_.end(),
                                           [&](const Listener& o) { return o.token == l.token; });
        Component* owner = l.owner.get();
        // An inactive owner misses this message but stays subscribed, and hears later ones once it
        // is active again.
        if (!still_listening || !owner || !owner->game_object().active_in_hierarchy()) continue;
        l.handler(finger, position);
    }
}

}  // namespace engine
