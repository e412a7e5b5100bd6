/*
 * Keeps the layer table symmetric and loads it from JSON. read() gathers the whole description
 * into a separate table first, then rewrites every pair, so earlier set() calls do not survive a
 * successful read.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

void LayerMatrix::set(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    auto bit = [](int l) { return 1u << l; };
    if (collide) {
        rows_[a] |= bit(b);
        rows_[b] |= bit(a);
    } else {
        rows_[a] &= ~bit(b);
        rows_[b] &= ~bit(a);
    }
}

static bool parse_layer(const std::string& text, int& layer) {
    std::size_t used = 0;
    try {
        layer = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    // std::stoi stops at the first character it cannot use, so "9x" yields 9 with one character
    // used and is refused by the length check.
    return used == text.size() && LayerMatrix::valid(layer);
}

bool LayerMatrix::read(const nlohmann::json& description) {
    if (!description.is_object()) return false;
    std::array<std::uint32_t, 32> listed{};
    std::uint32_t listed_layers = 0;
    for (auto it = description.begin(); it != description.end(); ++it) {
        int layer = 0;
        if (!parse_layer(it.key(), layer) || !it.value().is_array()) return false;
        for (const auto& other : it.value()) {
            if (!other.is_number_integer() || !valid(other.get<int>())) return false;
            listed[layer] |= 1u << other.get<int>();
        }
        listed_layers |= 1u << layer;
    }
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) {
            // Only a listed layer can exclude. With {"9": [0, 9]}, layer 9 excludes 3, so that
            // pair is off although 3 is unlisted, while 3 and 5 still collide.
            bool a_excludes = ((listed_layers >> a) & 1u) && !((listed[a] >> b) & 1u);
            bool b_excludes = ((listed_layers >> b) & 1u) && !((listed[b] >> a) & 1u);
            set(a, b, !a_excludes && !b_excludes);
        }
    }
    return true;
}

}  // namespace engine
