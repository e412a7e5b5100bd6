/*
 * Moves its object towards a target late in the frame, keeping its own z and, if set, staying
 * within limits. on_create decides once whether limits apply and fits the horizontal ones to the
 * screen's shape.
 */
#include "framework/behaviours/CameraFollow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace dinosea {

void CameraFollow::on_create() {
    // Both limits left at zero mean no limits at all.
    if (_MaxXAndY == engine::Vec2{} && _MinXAndY == engine::Vec2{}) {
        m_Limit = false;
        return;
    }
    m_Limit = true;
    auto* camera = game_object().get_component<engine::Camera>();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return;
    float design_aspect = _DefaultResolution.x / _DefaultResolution.y;
    // A wider screen narrows the x range at both ends: aspect 2 against a design of 1.5 at size 4
    // gives d = 2, so -10 to 10 becomes -8 to 8.
    float d = (camera->aspect() - design_aspect) * camera->size;
    _MaxXAndY.x -= d;
    _MinXAndY.x += d;
}

void CameraFollow::on_late_frame() {
    if (!_Target) return;
    auto since_start = static_cast<float>(engine::Time::now());
    engine::Vec3 here = transform().position();
    engine::Vec3 there = _Target->transform().position();
    float x = engine::lerp(here.x, there.x, since_start * _XSmooth) + _XOffset;
    float y = engine::lerp(here.y, there.y, since_start * _YSmooth) + _YOffset;
    if (m_Limit) {
        y = std::min(y, _MaxXAndY.y);
        x = std::min(x, _MaxXAndY.x);
        // Minimums come after maximums, so the minimum wins if narrowing has made the two cross.
        x = std::max(x, _MinXAndY.x);
        y = std::max(y, _MinXAndY.y);
    }
    transform().set_position({x, y, here.z});
}

ENGINE_COMPONENT(CameraFollow) {
    t.field("_DefaultResolution", &CameraFollow::_DefaultResolution);
    t.field("_XSmooth", &CameraFollow::_XSmooth);
    t.field("_YSmooth", &CameraFollow::_YSmooth);
    t.field("_MaxXAndY", &CameraFollow::_MaxXAndY);
    t.field("_MinXAndY", &CameraFollow::_MinXAndY);
    t.field("_Target", &CameraFollow::_Target);
    t.field("_XOffset", &CameraFollow::_XOffset);
    t.field("_YOffset", &CameraFollow::_YOffset);
}

}  // namespace dinosea
