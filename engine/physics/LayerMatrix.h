#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace engine {

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

// Which of the 32 object layers collide with which; symmetric, everything collides by default.
class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(kAllLayers); }

    bool collide(int a, int b) const {
        if (!valid(a) || !valid(b)) return false;
        return (rows_[a] >> b) & 1u;
    }
    void set(int a, int b, bool collide);
    // {"9": [0, 9]}: layer 9 collides only with 0 and 9; unlisted layers collide with all.
    // Returns false (changing nothing) when the description is malformed.
    bool read(const nlohmann::json& description);

    static bool valid(int layer) { return layer >= 0 && layer < 32; }

  private:
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace engine
