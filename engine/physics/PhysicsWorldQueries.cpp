/*
 * Answers ray, point and circle queries against the Box2D world and reports colliders instead of
 * fixtures. Ray casts run through cast, which gathers fixture hits in a callback, sorts them and
 * keeps one per collider. Point and circle queries build a circle probe, take candidates from the
 * broad phase, test them exactly and then sort by join order. Picking along a 3D ray walks the
 * collider list instead. Answers reflect the fixtures as last built, so a collider without
 * fixtures is not found.
 */
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureOwner.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Longest ray handed to Box2D; an infinite distance means "as far as the world goes".
constexpr float kMaxRayLength = 1e5f;

// The range check must come before the shift, since shifting a 32-bit mask by a negative count or
// by 32 or more is undefined. With mask 0b1000 only layer 3 passes.
bool selectable(b2Fixture* f, std::uint32_t mask, bool with_triggers) {
    if (f->IsSensor() && !with_triggers) return false;
    int layer = collider_of(f)->game_object().layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// Box2D reports fixtures in no particular order, so hits stays unsorted until cast sorts it.
struct RayHits : b2RayCastCallback {
    RayHits(std::uint32_t m, float len, bool first) : mask(m), length(len), first_only(first) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!selectable(f, mask, false)) return -1;  // look through it
        // Box2D gives the hit as a fraction of the ray: 0.25 on a ray of length 8 is a distance of
        // 2.
        hits.push_back(
            {collider_of(f), {point.x, point.y}, {normal.x, normal.y}, fraction * length});
        // Returning the fraction clips the ray there, so later reports can only be nearer;
        // returning 1 keeps the full length. Farther hits reported earlier remain in the list even
        // with first_only.
        return first_only ? fraction : 1;
    }
    std::uint32_t mask;
    float length;
    bool first_only;
    std::vector<RaycastHit> hits;
};

struct Candidates : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
    std::vector<b2Fixture*> found;
};

bool by_distance(const RaycastHit& x, const RaycastHit& y) {
    return x.distance < y.distance;
}

}  // namespace

static std::vector<RaycastHit> cast(b2World& world, Vec2 origin, Vec2 direction, float distance,
                                    std::uint32_t mask, bool first_only) {
    Vec2 dir = direction.normalized();
    // Clamping comes before the checks below, so an infinite distance becomes a finite end point,
    // while zero or a negative finite distance yields no hits.
    if (!std::isfinite(distance) || distance > kMaxRayLength) distance = kMaxRayLength;
    if (dir.length_squared() == 0 || !(distance > 0) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return {};
    RayHits hits(mask, distance, first_only);
    Vec2 end = origin + dir * distance;
    world.RayCast(&hits, {origin.x, origin.y}, {end.x, end.y});
    std::sort(hits.hits.begin(), hits.hits.end(), by_distance);
    // A collider made of several pieces is hit once, at its nearest piece.
    std::vector<RaycastHit> unique;
    // The list is sorted by now, so the first entry seen for a collider is its nearest.
    for (const RaycastHit& h : hits.hits)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const RaycastHit& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layer_mask) {
    auto hits = cast(*world_, origin, direction, distance, layer_mask, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(Vec2 origin, Vec2 direction, float distance,
                                                  std::uint32_t layer_mask) {
    return cast(*world_, origin, direction, distance, layer_mask, false);
}

// Colliders whose shapes overlap `probe` (placed at the origin).
static std::vector<Collider*> overlapping(b2World& world, const b2Shape& probe, std::uint32_t mask,
                                          bool with_triggers) {
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    probe.ComputeAABB(&box, identity, 0);
    Candidates query;
    world.QueryAABB(&query, box);
    std::vector<Collider*> out;
    // The broad phase compares only bounding boxes, so each candidate still needs the exact shape
    // test. A collider whose first piece misses can still be added by a later one.
    for (b2Fixture* f : query.found) {
        if (!selectable(f, mask, with_triggers)) continue;
        Collider* c = collider_of(f);
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            out.push_back(c);
    }
    return out;
}

static b2CircleShape circle_probe(Vec2 centre, float radius) {
    b2CircleShape probe;
    probe.m_p = {centre.x, centre.y};
    probe.m_radius = std::max(radius, 0.0f);
    return probe;
}

Collider* PhysicsWorld::overlap_point(Vec2 point, std::uint32_t layer_mask) {
    auto all = overlapping(*world_, circle_probe(point, 0), layer_mask, false);
    // Candidates arrive in broad-phase order; sorting makes the earliest joined collider win when
    // several overlap.
    sort_by_join_order(all);
    return all.empty() ? nullptr : all.front();
}

Collider* PhysicsWorld::overlap_circle(Vec2 centre, float radius, std::uint32_t layer_mask) {
    auto all = overlapping(*world_, circle_probe(centre, radius), layer_mask, false);
    sort_by_join_order(all);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::colliders_at_point(Vec2 point, std::uint32_t layer_mask) {
    auto all = overlapping(*world_, circle_probe(point, 0), layer_mask, true);
    sort_by_join_order(all);
    return all;
}

std::vector<Collider*> PhysicsWorld::colliders_on_ray(const Ray& ray, std::uint32_t layer_mask) {
    std::vector<Collider*> out;
    for (Collider* c : colliders_) {
        // The first fixture can speak for all, because a collider's fixtures share one owner and
        // so one layer.
        if (c->fixtures_.empty() || !selectable(c->fixtures_.front(), layer_mask, true)) continue;
        float z = c->transform().position().z;
        std::optional<Vec3> at = ray_plane_intersection(ray, {0, 0, z}, {0, 0, 1});
        if (!at) continue;
        if (c->overlaps_point(at->xy())) out.push_back(c);
    }
    // No sort is needed: colliders join at the back of colliders_ with rising serials.
    return out;
}

void PhysicsWorld::sort_by_join_order(std::vector<Collider*>& colliders) const {
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
}

}  // namespace engine
