#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// The one seeded source of randomness, so a run is repeatable from its seed.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }

    // Uniform in [min, max], both ends included.
    float range(float min, float max);
    // Whole number in [from, to); `from` when the range is empty.
    int range(int from, int to);
    // Whole number in [from, to], both ends included.
    int range_inclusive(int from, int to);
    float value() { return range(0.0f, 1.0f); }
    bool chance(float p) { return value() < p; }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(items.size())))];
    }

    static Random& global();

  private:
    std::mt19937 gen_;
};

}  // namespace engine
