/*
 * Draws floats and whole numbers from one generator, so each result depends on the seed and on
 * every draw made before it.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

float Random::range(float min, float max) {
    if (min > max) std::swap(min, max);
    // 24 random bits give a value in [0, 1] with both ends reachable.
    std::uint32_t bits = gen_() >> 8;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

int Random::range(int from, int to) {
    if (to <= from) return from;
    // The distribution includes both ends, hence to - 1: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(from, to - 1);
    return d(gen_);
}

int Random::range_inclusive(int from, int to) {
    if (to < from) return from;
    std::uniform_int_distribution<int> d(from, to);
    return d(gen_);
}

Random& Random::global() {
    if (Engine* e = Engine::current_or_null()) return e->random();
    // Without an engine, callers share this one, and its sequence continues between calls.
    static Random fallback(1);
    return fallback;
}

}  // namespace engine
