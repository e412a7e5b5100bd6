/*
 * Decides by fixed bands where an item is held during a drag and where it lands. Both functions
 * work from the position alone and keep no state.
 */
#include "sandbox/TankGeometry.h"

#include <cmath>

namespace dinosea::TankGeometry {

namespace {

bool inside(float v, float lo, float hi) {
    return v > lo && v < hi;
}

}  // namespace

std::optional<float> AdsorbY(float fingerY, float itemX, bool isArchitecture) {
    if (inside(fingerY, -5, -3)) return kFloorHeldY;
    // Buildings get no height on the ledges, just on the floor. For other items, a finger at y 1
    // with the item at x 12 gives 0.1.
    if (inside(fingerY, -1, 3)) {
        if (isArchitecture) return std::nullopt;
        std::optional<float> y;
        if (inside(fingerY, 0.5f, 2.5f)) {
            if (inside(itemX, -26, -22))
                y = 0.9f;
            else if (inside(itemX, -6, 4.6f))
                y = 0.86f;
        }
        if (inside(fingerY, -0.3f, 1.7f) && (inside(itemX, 11, 14) || inside(itemX, 17, 20)))
            y = 0.1f;
        return y;
    }
    if (inside(fingerY, 5.5f, 7) && !isArchitecture && inside(itemX, -4, 2)) return 5.66f;
    return std::nullopt;
}

float RoundToTenth(float x) {
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(x) * 10.0) / 10.0);
}

Snap DropPlaneY(engine::Vec2 p, bool forceFloor) {
    const float x = RoundToTenth(p.x);
    // Outside the bands the point comes back unchanged and unrounded. Each snapped y lies within
    // its own band, so LoadObject finds a landed item's height in a band again.
    Snap s{p, false};
    if (inside(p.y, -5.5f, -4.5f)) {
        s = {{x, kFloorY}, true};
    } else if (inside(p.y, -0.5f, 2.5f)) {
        if (inside(p.y, 0.5f, 2.5f) && (inside(p.x, -26, -22) || inside(p.x, -7.5f, 4.9f)))
            s = {{x, 0.83f}, true};
        if (inside(s.position.y, -0.5f, 0.8f) &&
            (inside(s.position.x, 11, 15) || inside(s.position.x, 17, 21)))
            s = {{x, 0.07f}, true};
    } else if (inside(p.y, 5, 6) && inside(p.x, -4, 2)) {
        s = {{x, 5.63f}, true};
    }
    // Overrides the position alone; onBand still tells whether the original point lay in a band.
    if (forceFloor) s.position = {x, kFloorY};
    return s;
}

}  // namespace dinosea::TankGeometry
