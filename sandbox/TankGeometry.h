#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace dinosea {

// The tank's floor and ledges, in world units: the bands are the aquarium scene's data
// (TankBands); without them nothing is held or lands anywhere.
namespace TankGeometry {

// Items let go below these leave the tank.
constexpr float kFishDestroyY = -5.1f;
constexpr float kItemDestroyY = -5.09f;

// The y a dragged coral or decoration is held at, given the finger's y and the item's x; no
// value keeps the dragged target's own y.
std::optional<float> AdsorbY(float fingerY, float itemX, bool isArchitecture);

// x rounded to one decimal, halves to the even tenth (0.25 -> 0.2, 0.75 -> 0.8).
float RoundToTenth(float x);

// Where a landing item snaps to: the floor or a ledge, or nothing outside every band.
struct Snap {
    engine::Vec2 position;
    bool onBand = false;  // inside a landing band (the body is then frozen there)
};
// `forceFloor` for big fish and floor-bound small fish, which always stand on the sea floor.
Snap DropPlaneY(engine::Vec2 position, bool forceFloor);

}  // namespace TankGeometry

}  // namespace dinosea
