/*
 * Drifts a cloud by physics steps and compares its world x with the camera's, so the band travels
 * with the camera. On leaving, the cloud is placed at the other edge and redrawn at once;
 * sometimes it is then also hidden, and a delayed call finishes the return. `m_HideFlag` stops the
 * step during that wait, so a second return cannot be scheduled.
 */
#include "framework/behaviours/CloudSmartMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {

constexpr float kDesignAspect = 4.0f / 3.0f;
constexpr float kPause = 3;

}  // namespace

void CloudSmartMove::on_start() {
    auto& random = engine::Random::global();
    m_Speed = random.range(_MinSpeed, _MaxSpeed);
    // Drawn once; each later placement adds this same height to the camera's y.
    m_Y = random.range(-6.0f, 11.0f);
    m_AuthoredScale = transform().local_scale();
    if (engine::Camera* camera = engine::Camera::main()) {
        m_Camera = &camera->game_object();
        // At 16:9 a width of 80 becomes 80 / (4/3) * (16/9), about 107.
        _MoveWidth = _MoveWidth / kDesignAspect * camera->aspect();
    }
}

void CloudSmartMove::on_physics_step() {
    if (m_HideFlag || !m_Camera) return;
    transform().translate_local({m_Speed * engine::Time::fixed_delta(), 0});
    const float x = transform().position().x, c = m_Camera->transform().position().x;
    // `edge` names the side where the cloud comes back in, not the one it left by.
    Edge edge;
    if (x - c > _MoveWidth / 2)
        edge = Edge::Left;
    else if (c - x > _MoveWidth / 2)
        edge = Edge::Right;
    else
        return;
    PlaceAt(edge);
    Redraw();
    // Roughly three in ten crossings go on to the pause.
    if (engine::Random::global().value() <= 0.7f) return;
    SetShown(false);
    m_HideFlag = true;
    App::MgrTool().YieldMethod(
        kPause, [this, edge] { Reappear(edge); }, this);
}

// Past the right edge it comes back at the left one, and the other way round.
void CloudSmartMove::PlaceAt(Edge edge) {
    if (!m_Camera) return;
    const engine::Vec3 c = m_Camera->transform().position();
    const float x = edge == Edge::Left ? c.x - _MoveWidth / 2 : c.x + _MoveWidth / 2;
    transform().set_position({x, c.y + m_Y, transform().position().z});
}

// The size is drawn afresh from the authored one, so it never wanders off.
void CloudSmartMove::Redraw() {
    auto& random = engine::Random::global();
    m_Speed = random.range(_MinSpeed, _MaxSpeed);
    transform().set_local_scale(m_AuthoredScale * random.range(0.8f, 1.2f));
}

void CloudSmartMove::Reappear(Edge edge) {
    SetShown(true);
    m_HideFlag = false;
    // Placed again because the camera may have moved during the pause.
    PlaceAt(edge);
    Redraw();
}

void CloudSmartMove::SetShown(bool shown) {
    if (auto* sprite = game_object().get_component<engine::SpriteRenderer>())
        sprite->set_enabled(shown);
}

ENGINE_COMPONENT(CloudSmartMove) {
    t.field("_MoveWidth", &CloudSmartMove::_MoveWidth);
    t.field("_MinSpeed", &CloudSmartMove::_MinSpeed);
    t.field("_MaxSpeed", &CloudSmartMove::_MaxSpeed);
}

}  // namespace dinosea
