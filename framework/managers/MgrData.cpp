#include "framework/managers/MgrData.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace dinosea {

float MgrData::Anglez(engine::Vec3 from, engine::Vec3 to) {
    float dx = from.x - to.x;
    float dy = from.y - to.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) return 0.0f;
    // Rounding can put the ratio just past ±1, where acos has no value.
    float a = std::acos(engine::clamp(dx / len, -1.0f, 1.0f)) * engine::kRadToDeg;
    if (dy < 0) return -a;
    if (dy == 0 && dx < 0) return 180.0f;
    return a;
}

float MgrData::OverTurnDir(float angleZ, float scaleY) {
    if (angleZ > 100 && angleZ < 260) return -std::fabs(scaleY);
    if ((angleZ > 0 && angleZ < 80) || (angleZ > 280 && angleZ < 360)) return std::fabs(scaleY);
    return scaleY;
}

ENGINE_COMPONENT(MgrData) {
    t.field("isOne", &MgrData::isOne);
    t.field("isClick", &MgrData::isClick);
    t.field("num", &MgrData::num);
    t.field("isStopAudio", &MgrData::isStopAudio);
}

}  // namespace dinosea
