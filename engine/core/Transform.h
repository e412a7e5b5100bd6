#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// 2D affine map (x, y) -> (a x + b y + tx, c x + d y + ty); z is carried apart.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float tz = 0;

    Vec3 apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z + tz}; }
    Affine2 operator*(const Affine2& o) const;
    float determinant() const { return a * d - b * c; }
    // Inverse of the xy part; a singular map (a zero scale) inverts to the translation only.
    Affine2 inverse() const;
    static Affine2 trs(Vec3 position, float degrees, Vec3 scale);
};

// Position, z rotation and scale of one game object relative to its parent. World values are
// derived through the parent chain; z scale never takes part, so (sx, sy, 0) is never singular.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& game_object() const { return *owner_; }

    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p);
    float local_rotation() const { return local_rotation_; }  // degrees in [0, 360)
    void set_local_rotation(float degrees);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);

    Vec3 position() const;  // world
    void set_position(Vec3 p);
    float rotation() const;  // world z rotation, degrees in [0, 360)
    void set_rotation(float degrees);
    Vec3 lossy_scale() const;  // world scale, sign of mirroring kept on x

    Affine2 local_to_world() const;
    Affine2 world_to_local() const { return local_to_world().inverse(); }
    Vec3 transform_point(Vec3 local) const { return local_to_world().apply(local); }
    Vec3 inverse_transform_point(Vec3 world) const { return world_to_local().apply(world); }
    // Rotation only, neither scaled nor translated.
    Vec2 transform_direction(Vec2 local) const;
    Vec2 inverse_transform_direction(Vec2 world) const;
    Vec2 right() const { return transform_direction({1, 0}); }
    Vec2 up() const { return transform_direction({0, 1}); }

    // Moves along the object's own axes (rotated, not scaled).
    void translate_local(Vec2 delta);
    void translate(Vec3 world_delta) { set_position(position() + world_delta); }
    void rotate_z(float delta_degrees) { set_local_rotation(local_rotation_ + delta_degrees); }

    // Bumped on every write to this transform or any ancestor's; lets systems notice moves.
    std::uint64_t version() const;

  private:
    friend class GameObject;
    void touch();

    GameObject* owner_;
    Vec3 local_position_{};
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};
    std::uint64_t version_ = 0;
};

}  // namespace engine
