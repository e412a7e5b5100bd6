#include "engine/physics/OverlapTable.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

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

void call_hook(Component& c, Collider& other, bool trigger, int kind, const Contact& contact) {
    if (trigger) {
        if (kind == 0)
            c.on_trigger_enter(other);
        else if (kind == 1)
            c.on_trigger_stay(other);
        else
            c.on_trigger_exit(other);
    } else {
        if (kind == 0)
            c.on_contact_begin(contact);
        else if (kind == 1)
            c.on_contact_stay(contact);
        else
            c.on_contact_end(contact);
    }
}

// Tells every enabled component on `self`'s own object, over a snapshot of its components so
// handlers may add or remove components while it runs.
void notify(Collider& self, const Ref<Collider>& other_ref, bool trigger, int kind,
            const Contact& record) {
    GameObject& g = self.game_object();
    if (g.destroying() || !g.active_in_hierarchy()) return;
    std::vector<Ref<Component>> receivers;
    for (Component* c : g.components()) receivers.emplace_back(c);
    Ref<Collider> self_ref(&self);
    for (const auto& r : receivers) {
        Component* c = r.get();
        Collider* other = other_ref.get();
        if (!other || !self_ref) return;
        if (!c || !c->is_active_and_enabled()) continue;
        Contact contact = record;
        contact.other_body = other->attached_body();
        call_hook(*c, *other, trigger, kind, contact);
    }
}

}  // namespace

std::uint64_t OverlapTable::key_of(const Collider& a, const Collider& b) {
    std::uint64_t x = a.instance_id(), y = b.instance_id();
    if (x > y) std::swap(x, y);
    return (x << 32) ^ y;
}

void OverlapTable::mark(Collider& a, Collider& b, bool trigger, b2Contact* contact) {
    std::uint64_t key = key_of(a, b);
    auto it = index_.find(key);
    if (it != index_.end()) {
        Pair& p = pairs_[it->second];
        if (p.stamp == stamp_) return;
        if (p.trigger == trigger) {
            p.stamp = stamp_;
            p.contact = contact;
            return;
        }
    }
    if (it != index_.end()) return;  // a kind change ends the old pair first (unmarked)
    index_.emplace(key, pairs_.size());
    pairs_.push_back({key, Ref<Collider>(&a), Ref<Collider>(&b), trigger, true, stamp_, contact});
}

bool OverlapTable::marked(const Collider& a, const Collider& b) const {
    auto it = index_.find(key_of(a, b));
    return it != index_.end() && pairs_[it->second].stamp == stamp_;
}

OverlapTable::Event OverlapTable::make_event(const Pair& p, Kind kind) const {
    Event e{kind, p.key, p.trigger, p.a, p.b, {}, {}, p.told_a, p.told_b};
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!p.trigger && a && b) {
        b2Contact* c = kind == Kind::end ? nullptr : p.contact;
        e.for_a = contact_for(*a, *b, c);
        e.for_b = contact_for(*b, *a, c);
    }
    return e;
}

void OverlapTable::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) index_.emplace(pairs_[i].key, i);
}

void OverlapTable::remove_unmarked(std::vector<Event>& exits) {
    std::size_t kept = 0;
    bool removed = false;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        bool gone = p.stamp != stamp_ || !p.a || !p.b;
        if (gone) {
            exits.push_back(make_event(p, Kind::end));
            removed = true;
            continue;
        }
        if (kept != i) pairs_[kept] = std::move(p);
        ++kept;
    }
    pairs_.resize(kept);
    if (removed) reindex();
}

void OverlapTable::dispatch() {
    std::vector<Event> events;
    events.swap(scratch_);
    events.clear();
    remove_unmarked(events);
    for (Pair& p : pairs_) {
        events.push_back(make_event(p, p.fresh ? Kind::begin : Kind::stay));
        p.fresh = false;
        p.contact = nullptr;  // Box2D may free it once handlers change the world
    }
    deliver(events);
    events.clear();
    if (scratch_.capacity() < events.capacity()) scratch_.swap(events);
}

void OverlapTable::end_all_of(const Collider& c) {
    std::vector<Event> exits;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.a.get() == &c || p.b.get() == &c) {
            exits.push_back(make_event(p, Kind::end));
            continue;
        }
        if (kept != i) pairs_[kept] = std::move(pairs_[i]);
        ++kept;
    }
    if (exits.empty()) return;
    pairs_.resize(kept);
    reindex();
    deliver(exits);
}

bool OverlapTable::still_touching(const Event& e) const {
    if (e.kind == Kind::end) return true;
    auto it = index_.find(e.key);
    return it != index_.end() && pairs_[it->second].trigger == e.trigger;
}

void OverlapTable::note_told(const Event& e, bool side_a) {
    auto it = index_.find(e.key);
    if (it == index_.end()) return;
    (side_a ? pairs_[it->second].told_a : pairs_[it->second].told_b) = true;
}

void OverlapTable::deliver(const std::vector<Event>& events) {
    for (const Event& e : events) {
        int kind = static_cast<int>(e.kind);
        bool ending = e.kind == Kind::end;
        if (!still_touching(e)) continue;
        if (Collider* a = e.a.get(); a && e.b && (!ending || e.told_a)) {
            if (!ending) note_told(e, true);
            notify(*a, e.b, e.trigger, kind, e.for_a);
        }
        if (!still_touching(e)) continue;
        if (Collider* b = e.b.get(); b && e.a && (!ending || e.told_b)) {
            if (!ending) note_told(e, false);
            notify(*b, e.a, e.trigger, kind, e.for_b);
        }
    }
}

}  // namespace engine
