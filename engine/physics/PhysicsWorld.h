#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/OverlapTable.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RestingPairCache.h"

class b2World;
class b2Body;

namespace engine {

class Body;
class Collider;
class Joint;

// The 2D world of one engine run. Steps once per fixed physics step, after the components'
// own step hooks: transforms written since the last step teleport their bodies, the world
// steps, dynamic poses are written back, then trigger and contact notifications go out.
class PhysicsWorld : public Service {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Vec2 gravity() const;
    void set_gravity(Vec2 gravity);
    LayerMatrix& layers() { return layers_; }
    const LayerMatrix& layers() const { return layers_; }
    // Reads "gravity" and "layer_collisions" from scene settings; malformed values are
    // reported and leave the current ones.
    void apply_settings(const nlohmann::json& settings);

    // Queries skip triggers except colliders_at_point; masks select object layers.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                      std::uint32_t layer_mask = kAllLayers);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycast_all(Vec2 origin, Vec2 direction, float distance,
                                        std::uint32_t layer_mask = kAllLayers);
    Collider* overlap_point(Vec2 point, std::uint32_t layer_mask = kAllLayers);
    Collider* overlap_circle(Vec2 centre, float radius, std::uint32_t layer_mask = kAllLayers);
    // Every collider containing the point, triggers included, in the order they joined the world.
    std::vector<Collider*> colliders_at_point(Vec2 point, std::uint32_t layer_mask = kAllLayers);
    // Every collider, triggers included, that the ray meets in the plane z of its own object, in
    // the order they joined the world: what a perspective camera shows under a pixel.
    std::vector<Collider*> colliders_on_ray(const Ray& ray, std::uint32_t layer_mask = kAllLayers);

    // One world step of `dt` seconds with notifications; the frame loop calls it.
    void step(float dt);

  private:
    // The components join and leave the world themselves.
    friend class Body;
    friend class Collider;
    friend class Joint;

    void add_body(Body& body);
    void remove_body(Body& body);
    void add_collider(Collider& collider);
    // `tell` false: silently, for a collider being freed.
    void remove_collider(Collider& collider, bool tell = true);
    void add_joint(Joint& joint);
    void remove_joint(Joint& joint);
    // Ends every overlap of the collider now, with exit notifications to both sides.
    void end_overlaps(Collider& collider);
    b2World& box2d() { return *world_; }

    struct Listeners;

    void sync_before_step();
    void sync_after_step();
    void attach(Collider& c);
    void detach(Collider& c);
    void update_pose(Collider& c);
    static bool only_pose_written_back(const Collider& c, std::uint64_t version);
    void rebuild(Collider& c, const Affine2& to_body);
    void destroy_fixtures(Collider& c);
    void apply_masses();
    void apply_pending_mass(Body& body);
    void check_joints();
    void collect_overlaps();
    void collect_still_overlaps(Collider& source);
    void sort_by_join_order(std::vector<Collider*>& colliders) const;

    Engine& engine_;
    LayerMatrix layers_;
    std::unique_ptr<Listeners> listeners_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    // Bodies whose colliders changed: their mass is worked out once, after all of them.
    std::unordered_set<Body*> mass_pending_;
    OverlapTable overlaps_;
    RestingPairCache resting_pairs_;
    std::uint32_t next_serial_ = 1;
    bool reattach_all_ = true;
    std::uint64_t loaded_token_ = 0;
};

}  // namespace engine
