#include "engine/physics/RestingPairCache.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <iterator>

#include "engine/physics/Collider.h"
#include "engine/physics/FixtureOwner.h"

namespace engine {

namespace {
bool same(const b2Transform& x, const b2Transform& y) {
    return x.p.x == y.p.x && x.p.y == y.p.y && x.q.s == y.q.s && x.q.c == y.q.c;
}
}  // namespace

bool RestingPairCache::touches(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    std::uint32_t shapes_a = collider_of(fa)->shape_generation_;
    std::uint32_t shapes_b = collider_of(fb)->shape_generation_;
    std::int32_t ia = contact.GetChildIndexA(), ib = contact.GetChildIndexB();
    ++asked_this_step_;
    // A contact freed and made again for other fixtures may come back at the same address,
    // and rebuilt fixtures may too: the rebuild counts tell those apart.
    Answer& kept = answers_[&contact];
    if (kept.asked != 0 && kept.fixture_a == fa && kept.fixture_b == fb && kept.child_a == ia &&
        kept.child_b == ib && kept.shapes_a == shapes_a && kept.shapes_b == shapes_b &&
        same(kept.pose_a, xa) && same(kept.pose_b, xb)) {
        kept.asked = step_;
        return kept.touching;
    }
    bool touching = b2TestOverlap(fa->GetShape(), ia, fb->GetShape(), ib, xa, xb);
    kept = {fa, fb, ia, ib, shapes_a, shapes_b, xa, xb, touching, step_};
    return touching;
}

void RestingPairCache::end_step() {
    // Pruned only once the dead answers outnumber the live ones, so it costs little per step.
    if (answers_.size() > 2 * asked_this_step_ + 64) {
        for (auto it = answers_.begin(); it != answers_.end();)
            it = it->second.asked == step_ ? std::next(it) : answers_.erase(it);
    }
    ++step_;
    asked_this_step_ = 0;
}

}  // namespace engine
