#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

// One band of the tank where an item is held or lands: a y range (of the finger while held, of
// the item when it lands), an x range of the item and the height it takes there. All ranges are
// open. Only bands marked `architecture` also take the big pieces.
struct TankBand {
    engine::Vec2 y;
    engine::Vec2 x{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float at = 0;
    bool architecture = false;

    bool contains(engine::Vec2 p) const { return p.y > y.x && p.y < y.y && p.x > x.x && p.x < x.y; }
};

// The aquarium scene's floor and ledges as data: the bands a dragged coral or decoration is
// held at, the bands a released item lands on (the first band that holds the point counts),
// and the floor the big fish stand on. The scene's one copy is what TankGeometry reads.
class TankBands : public engine::Component {
  public:
    std::vector<TankBand> heldBands;
    std::vector<TankBand> landingBands;
    float floorY = 0;

    void on_create() override;
    // The live scene's bands, or null when the scene has none.
    static const TankBands* Current();
};

}  // namespace dinosea

namespace engine {

template <>
struct FieldCodec<dinosea::TankBand> {
    static const char* type_name() { return "tank band"; }
    static void read(const nlohmann::json& j, dinosea::TankBand& v, FieldContext& ctx);
    static nlohmann::json write(const dinosea::TankBand& v, FieldContext& ctx);
};

}  // namespace engine
