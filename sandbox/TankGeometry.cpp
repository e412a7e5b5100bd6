#include "sandbox/TankGeometry.h"

#include <cmath>

#include "sandbox/TankBands.h"

namespace dinosea::TankGeometry {

namespace {

// The first band holding the point that takes this kind of item.
const TankBand* band_at(const std::vector<TankBand>& bands, engine::Vec2 p, bool isArchitecture) {
    for (const TankBand& band : bands)
        if (band.contains(p) && (band.architecture || !isArchitecture)) return &band;
    return nullptr;
}

}  // namespace

std::optional<float> AdsorbY(float fingerY, float itemX, bool isArchitecture) {
    const TankBands* tank = TankBands::Current();
    const TankBand* band =
        tank ? band_at(tank->heldBands, {itemX, fingerY}, isArchitecture) : nullptr;
    if (!band) return std::nullopt;
    return band->at;
}

float RoundToTenth(float x) {
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(x) * 10.0) / 10.0);
}

Snap DropPlaneY(engine::Vec2 p, bool forceFloor) {
    const float x = RoundToTenth(p.x);
    const TankBands* tank = TankBands::Current();
    Snap s{p, false};
    if (const TankBand* band = tank ? band_at(tank->landingBands, p, false) : nullptr)
        s = {{x, band->at}, true};
    if (forceFloor && tank) s.position = {x, tank->floorY};
    return s;
}

}  // namespace dinosea::TankGeometry
