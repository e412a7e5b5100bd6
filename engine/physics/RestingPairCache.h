#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <unordered_map>

class b2Contact;
class b2Fixture;

namespace engine {

// Box2D leaves a trigger pair alone while neither body moves, so the world tests such pairs
// itself every step. Most of them stay as they are (a tank full of resting items), so each
// answer is kept with the shapes and poses it was found for and reused while they hold.
class RestingPairCache {
  public:
    // Whether the pair's shapes overlap now.
    bool touches(b2Contact& contact);
    // Once a step: answers of contacts no longer asked about are dropped now and then.
    void end_step();

  private:
    struct Answer {
        b2Fixture* fixture_a;
        b2Fixture* fixture_b;
        std::int32_t child_a, child_b;
        std::uint32_t shapes_a, shapes_b;  // the colliders' rebuild counts
        b2Transform pose_a, pose_b;
        bool touching;
        std::uint32_t asked;  // the step it was last asked for
    };

    std::unordered_map<const b2Contact*, Answer> answers_;
    std::uint32_t step_ = 1;
    std::size_t asked_this_step_ = 0;
};

}  // namespace engine
