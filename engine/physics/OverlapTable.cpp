#include "engine/physics/OverlapTable.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureOwner.h"

namespace engine {

namespace {

Vec2 velocity_at(const Collider& c, Vec2 point) {
    Body* b = c.attached_body();
    return b ? b->point_velocity(point) : Vec2{};
}

// The record one side receives: the other side's parts, normals from `self` towards `other`.
Contact contact_for(Collider& self, Collider& other, b2Contact* contact) {
    Contact out;
    out.collider = &self;
    out.other_collider = &other;
    out.other_body = other.attached_body();
    out.other_object = &other.game_object();
    Vec2 at = self.transform().position().xy();
    if (contact && contact->IsTouching()) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        float sign = collider_of(contact->GetFixtureA()) == &self ? 1.0f : -1.0f;
        out.point_count = contact->GetManifold()->pointCount;
        for (int i = 0; i < out.point_count; ++i) {
            out.points[i].point = {m.points[i].x, m.points[i].y};
            out.points[i].normal = {m.normal.x * sign, m.normal.y * sign};
            out.points[i].separation = m.separations[i];
        }
        if (out.point_count > 0) at = out.points[0].point;
    }
    out.relative_velocity = velocity_at(other, at) - velocity_at(self, at);
    return out;
}

// The same contact seen from the other side.
Contact flipped(const Contact& c) {
    Contact out = c;
    out.collider = c.other_collider;
    out.other_collider = c.collider;
    out.other_body = c.collider->attached_body();
    out.other_object = &c.collider->game_object();
    for (int i = 0; i < c.point_count; ++i) out.points[i].normal = -c.points[i].normal;
    out.relative_velocity = -c.relative_velocity;
    return out;
}

void call_trigger_hook(Component& c, Collider& other, int kind) {
    if (kind == 0)
        c.on_trigger_enter(other);
    else if (kind == 1)
        c.on_trigger_stay(other);
    else
        c.on_trigger_exit(other);
}

void call_contact_hook(Component& c, int kind, const Contact& contact) {
    if (kind == 0)
        c.on_contact_begin(contact);
    else if (kind == 1)
        c.on_contact_stay(contact);
    else
        c.on_contact_end(contact);
}

// Tells every enabled component on `self`'s own object, over a snapshot of its components so
// handlers may add or remove components while it runs.
// Snapshots reused across notifications; a handler's own notifications nest one level deeper.
struct ReceiverPool {
    std::vector<std::vector<Component*>> levels;
    std::size_t depth = 0;
};

CollisionHook hook_for(bool trigger, int kind) {
    static constexpr CollisionHook triggers[] = {trigger_enter_hook, trigger_stay_hook,
                                                 trigger_exit_hook};
    static constexpr CollisionHook contacts[] = {contact_begin_hook, contact_stay_hook,
                                                 contact_end_hook};
    return trigger ? triggers[kind] : contacts[kind];
}

bool still_on(const GameObject& g, const Component* c) {
    for (std::size_t i = 0; i < g.component_count(); ++i)
        if (g.component_at(i) == c) return true;
    return false;
}

bool any_overrides(const GameObject& g, CollisionHook hook) {
    for (std::size_t i = 0; i < g.component_count(); ++i)
        if (g.component_at(i)->overrides(hook)) return true;
    return false;
}

}  // namespace

std::uint64_t OverlapTable::key_of(const Collider& a, const Collider& b) {
    std::uint64_t x = a.instance_id(), y = b.instance_id();
    if (x > y) std::swap(x, y);
    return (x << 32) ^ y;
}

void OverlapTable::mark(Collider& a, Collider& b, bool trigger, b2Contact* contact) {
    std::uint64_t key = key_of(a, b);
    std::size_t at = index_.find(key);
    if (at != PairIndex::npos) {
        Pair& p = pairs_[at];
        if (p.stamp == stamp_) return;
        if (p.trigger == trigger) {
            p.stamp = stamp_;
            p.contact = contact;
            return;
        }
    }
    if (at != PairIndex::npos) return;  // a kind change ends the old pair first (unmarked)
    index_.insert(key, pairs_.size());
    pairs_.push_back({key, &a, &b, trigger, true, stamp_, contact});
}

bool OverlapTable::marked(const Collider& a, const Collider& b) const {
    std::size_t at = index_.find(key_of(a, b));
    return at != PairIndex::npos && pairs_[at].stamp == stamp_;
}

void OverlapTable::add_event(std::vector<Event>& events, const Pair& p, Kind kind) const {
    Event& e = events.emplace_back();
    e.kind = kind;
    e.key = p.key;
    e.trigger = p.trigger;
    e.a = p.a;
    e.b = p.b;
    e.told_a = p.told_a;
    e.told_b = p.told_b;
    e.at = position_of(p);
    if (p.trigger) return;
    b2Contact* c = kind == Kind::end ? nullptr : p.contact;
    if (!c) {
        // Ends come rarely and may see colliders already out of the world: made at once.
        Contact for_a = contact_for(*p.a, *p.b, nullptr);
        e.records = Records{for_a, flipped(for_a)};
        return;
    }
    e.snapshot.take(*p.a, *p.b, *c);
    if (kind == Kind::begin) {
        for (const auto& [contact, velocity] : impacts_)
            if (contact == c)
                e.snapshot.set_impact(collider_of(c->GetFixtureA()) == p.a ? velocity : -velocity);
    }
}

void OverlapTable::make_records(Event& e) {
    if (e.records) return;
    Contact for_a = e.snapshot.record_for_a();
    e.records = Records{for_a, flipped(for_a)};
}

void OverlapTable::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) index_.insert(pairs_[i].key, i);
}

bool OverlapTable::remove_unmarked(std::vector<Event>& exits) {
    std::size_t kept = 0;
    bool removed = false;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.stamp != stamp_) {
            add_event(exits, p, Kind::end);
            removed = true;
            continue;
        }
        if (kept != i) pairs_[kept] = std::move(p);
        ++kept;
    }
    pairs_.resize(kept);
    return removed;
}

// Pairs that begin in the same step go in the order their colliders were made, whatever order
// the broad phase found them in.
bool OverlapTable::order_fresh_pairs() {
    // Pairs begin only by being added, and every pair stops being fresh as it is delivered, so
    // the fresh ones are the last ones.
    auto first_fresh = pairs_.end();
    while (first_fresh != pairs_.begin() && std::prev(first_fresh)->fresh) --first_fresh;
    if (first_fresh == pairs_.end()) return false;
    std::sort(first_fresh, pairs_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    return true;
}

void OverlapTable::dispatch() {
    std::vector<Event> events;
    events.swap(scratch_);
    events.clear();
    bool removed = remove_unmarked(events);
    if (order_fresh_pairs() || removed) reindex();
    for (Pair& p : pairs_) {
        add_event(events, p, p.fresh ? Kind::begin : Kind::stay);
        p.fresh = false;
        p.contact = nullptr;  // Box2D may free it once handlers change the world
    }
    impacts_.clear();
    deliver(events);
    events.clear();
    if (scratch_.capacity() < events.capacity()) scratch_.swap(events);
}

void OverlapTable::end_all_of(const Collider& c, bool tell) {
    for (std::vector<Event>* list : delivering_)
        for (Event& e : *list) {
            if (e.a == &c) e.a = nullptr;
            if (e.b == &c) e.b = nullptr;
        }
    std::vector<Event> exits;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.a == &c || p.b == &c) {
            if (tell) add_event(exits, p, Kind::end);
            continue;
        }
        if (kept != i) pairs_[kept] = std::move(pairs_[i]);
        ++kept;
    }
    if (kept == pairs_.size()) return;
    pairs_.resize(kept);
    reindex();
    deliver(exits);
}

std::size_t OverlapTable::position_of(const Pair& p) const {
    return static_cast<std::size_t>(&p - pairs_.data());
}

OverlapTable::Pair* OverlapTable::pair_of(const Event& e) {
    // Pairs rarely move during delivery, so the position noted with the event usually holds.
    if (e.at < pairs_.size() && pairs_[e.at].key == e.key) return &pairs_[e.at];
    std::size_t at = index_.find(e.key);
    return at == PairIndex::npos ? nullptr : &pairs_[at];
}

bool OverlapTable::still_touching(const Event& e) {
    if (e.kind == Kind::end) return true;
    Pair* p = pair_of(e);
    return p && p->trigger == e.trigger;
}

void OverlapTable::note_told(const Event& e, bool side_a) {
    if (Pair* p = pair_of(e)) (side_a ? p->told_a : p->told_b) = true;
}

// Tells every enabled component (and the relays that hear while disabled) on one side's own
// object, over a snapshot of its components so
// handlers may add or remove components while it runs.
void OverlapTable::notify(Event& e, bool side_a) {
    Collider* self = side_a ? e.a : e.b;
    if (!self || !(side_a ? e.b : e.a)) return;
    GameObject& g = self->game_object();
    int kind = static_cast<int>(e.kind);
    CollisionHook hook = hook_for(e.trigger, kind);
    // Most objects have nobody listening, so that is asked first.
    if (!any_overrides(g, hook)) return;
    if (g.destroying() || !g.active_in_hierarchy()) return;
    static ReceiverPool pool;
    if (pool.levels.size() <= pool.depth) pool.levels.resize(pool.depth + 1);
    std::vector<Component*> receivers;
    receivers.swap(pool.levels[pool.depth]);
    receivers.clear();
    // Components keeping the empty hook would ignore the call, so they are left out.
    for (std::size_t i = 0; i < g.component_count(); ++i)
        if (g.component_at(i)->overrides(hook)) receivers.push_back(g.component_at(i));
    if (!e.trigger) make_records(e);
    ++pool.depth;
    const Contact* record = e.records ? (side_a ? &e.records->for_a : &e.records->for_b) : nullptr;
    for (Component* c : receivers) {
        // Every collider leaving the world is cleared from the event, so while both are set
        // the receiving object is alive; a snapshot entry no longer on it was destroyed.
        Collider* other = side_a ? e.b : e.a;
        if (!other || !(side_a ? e.a : e.b)) break;
        if (!still_on(g, c)) continue;
        if (!c->is_active_and_enabled() && !c->hears_collisions_while_disabled()) continue;
        if (e.trigger) {
            call_trigger_hook(*c, *other, kind);
            continue;
        }
        Contact contact = *record;
        contact.other_body = other->attached_body();
        call_contact_hook(*c, kind, contact);
    }
    --pool.depth;
    receivers.clear();
    pool.levels[pool.depth].swap(receivers);
}

void OverlapTable::deliver(std::vector<Event>& events) {
    delivering_.push_back(&events);
    for (Event& e : events) {
        bool ending = e.kind == Kind::end;
        if (!still_touching(e)) continue;
        if (e.a && e.b && (!ending || e.told_a)) {
            if (!ending) note_told(e, true);
            notify(e, true);
        }
        if (!still_touching(e)) continue;
        if (e.a && e.b && (!ending || e.told_b)) {
            if (!ending) note_told(e, false);
            notify(e, false);
        }
    }
    delivering_.pop_back();
}

}  // namespace engine
