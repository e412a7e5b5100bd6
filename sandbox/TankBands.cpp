/*
 * Remembers the TankBands component created last, so that code without a scene reference can reach
 * its bands through a static call, and turns single bands into JSON and back for the scene data.
 * Current gives null until on_create has run once.
 */
#include "sandbox/TankBands.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {
namespace {

engine::Ref<engine::Component>& current() {
    static engine::Ref<engine::Component> bands;
    return bands;
}

}  // namespace

void TankBands::on_create() {
    current() = engine::Ref<engine::Component>(this);
}

const TankBands* TankBands::Current() {
    // The cast down holds because on_create is the one place that fills this reference, and it
    // stores a TankBands.
    return static_cast<const TankBands*>(current().get());
}

ENGINE_COMPONENT(TankBands) {
    t.field("heldBands", &TankBands::heldBands);
    t.field("landingBands", &TankBands::landingBands);
    t.field("floorY", &TankBands::floorY);
}

}  // namespace dinosea

namespace engine {

// {"y": [lo, hi], "x": [lo, hi], "at": height, "architecture": true}; "x" and "architecture"
// may be left out (any x, small items only).
void FieldCodec<dinosea::TankBand>::read(const nlohmann::json& j, dinosea::TankBand& v,
                                         FieldContext& ctx) {
    if (!j.is_object() || !j.contains("y") || !j.contains("at"))
        throw FieldError("expected a band {\"y\": [lo, hi], \"at\": height, ...}");
    // Filled apart from v, so a bad key or value that throws halfway leaves v as it was. A key
    // that is left out keeps the struct's default: any x, small items only.
    dinosea::TankBand band;
    for (const auto& [key, value] : j.items()) {
        if (key == "y")
            FieldCodec<Vec2>::read(value, band.y, ctx);
        else if (key == "x")
            FieldCodec<Vec2>::read(value, band.x, ctx);
        else if (key == "at")
            FieldCodec<float>::read(value, band.at, ctx);
        else if (key == "architecture")
            FieldCodec<bool>::read(value, band.architecture, ctx);
        else
            throw FieldError("a band has no \"" + key + "\"");
    }
    v = band;
}

nlohmann::json FieldCodec<dinosea::TankBand>::write(const dinosea::TankBand& v, FieldContext& ctx) {
    nlohmann::json out = {{"y", FieldCodec<Vec2>::write(v.y, ctx)}, {"at", v.at}};
    if (v.x.x > -std::numeric_limits<float>::max()) out["x"] = FieldCodec<Vec2>::write(v.x, ctx);
    // False is what read assumes without the key, so it need not be written.
    if (v.architecture) out["architecture"] = true;
    return out;
}

}  // namespace engine
