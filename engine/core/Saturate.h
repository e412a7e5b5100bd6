#pragma once

#include <climits>

namespace engine {

// a + b held at the ends of int instead of wrapping: counters and orders read from stored data
// may already stand at the end.
constexpr int saturating_add(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace engine
