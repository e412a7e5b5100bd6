/*
 * Builds 2D affine maps and derives an object's world position, rotation and scale by walking its
 * parent chain on every query; nothing derived is cached. The local setters drop a value that
 * finite_or_warn() refuses, leaving both the old value and the version as they were. World setters
 * first convert into the parent's space and then go through the local setters, so touch() stamps
 * those writes too.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/FiniteValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// One counter serves all transforms, so a later write anywhere gets a larger number than an
// earlier one. version() depends on this when it compares stamps of different objects.
std::uint64_t next_version() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

// The right operand acts first, so parent * local maps local to world. With a parent of scale 2 at
// x = 10 and a child at x = 3, tx = 2 * 3 + 10 = 16.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.tx = a * o.tx + b * o.ty + tx;
    r.ty = c * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2 Affine2::inverse() const {
    Affine2 r;
    float det = determinant();
    // The determinant is a product of two scales, so the cutoff is met sooner than it looks: a
    // uniform scale of 1e-7 gives 1e-14 and counts as singular. r then keeps its identity matrix
    // part.
    if (std::fabs(det) < 1e-12f) {
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the inverted a to d, which must be set by now. For scale 2 and tx = 10, r.a is 0.5 and
    // r.tx is -5, so 16 maps back to 3.
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

// Scales first, then rotates, then translates. With 90 degrees and scale (2, 1), c is 2 and a is
// about 0, so (1, 0) lands at (0, 2) before the translation.
Affine2 Affine2::trs(Vec3 p, float degrees, Vec3 s) {
    float rad = degrees * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2 m;
    m.a = cs * s.x;
    m.b = -sn * s.y;
    m.c = sn * s.x;
    m.d = cs * s.y;
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    return m;
}

void Transform::touch() {
    version_ = next_version();
}

void Transform::set_local_position(Vec3 p) {
    if (!finite_or_warn(p, "position")) return;
    local_position_ = p;
    touch();
}

void Transform::set_local_rotation(float degrees) {
    if (!finite_or_warn(degrees, "rotation")) return;
    local_rotation_ = normalize_degrees(degrees);
    touch();
}

void Transform::set_local_scale(Vec3 s) {
    if (!finite_or_warn(s, "scale")) return;
    local_scale_ = s;
    touch();
}

Affine2 Transform::local_to_world() const {
    Affine2 local = Affine2::trs(local_position_, local_rotation_, local_scale_);
    if (GameObject* p = owner_->parent()) return p->transform().local_to_world() * local;
    return local;
}

Vec3 Transform::position() const {
    // The local position is already in the parent's space, so the parent's matrix applies and this
    // object's own rotation and scale do not.
    if (GameObject* p = owner_->parent()) return p->transform().transform_point(local_position_);
    return local_position_;
}

void Transform::set_position(Vec3 p) {
    if (!finite_or_warn(p, "position")) return;
    if (GameObject* parent = owner_->parent()) {
        set_local_position(parent->transform().inverse_transform_point(p));
    } else {
        set_local_position(p);
    }
}

// Sums the angles up to the root and wraps once at the end: 350 under a parent at 20 gives 370,
// thus 10. Scales play no part.
float Transform::rotation() const {
    float r = local_rotation_;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform().local_rotation_;
    return normalize_degrees(r);
}

void Transform::set_rotation(float degrees) {
    float parent_rotation = 0;
    if (GameObject* p = owner_->parent()) parent_rotation = p->transform().rotation();
    // The difference may be negative, which the local setter wraps: a world angle of 30 under a
    // parent at 350 gives -320, stored as 40.
    set_local_rotation(degrees - parent_rotation);
}

Vec3 Transform::lossy_scale() const {
    Vec3 s = local_scale_;
    for (GameObject* p = owner_->parent(); p; p = p->parent())
        s = Vec3::scale(s, p->transform().local_scale_);
    return s;
}

Vec2 Transform::transform_direction(Vec2 v) const {
    float rad = rotation() * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

Vec2 Transform::inverse_transform_direction(Vec2 v) const {
    float rad = -rotation() * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

void Transform::translate_local(Vec2 delta) {
    Vec2 d = transform_direction(delta);
    translate({d.x, d.y, 0});
}

// Takes the newest stamp on the path to the root, so a write to a parent needs no visit to its
// children. Own stamp 5 under a parent stamped 9 reads as 9.
std::uint64_t Transform::version() const {
    std::uint64_t v = version_;
    for (GameObject* p = owner_->parent(); p; p = p->parent())
        v = std::max(v, p->transform().version_);
    return v;
}

}  // namespace engine
