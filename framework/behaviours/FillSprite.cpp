/*
 * Shows part of a sprite by resizing a quad: one border stays put and the opposite one follows the
 * position of `_Pos`. `Create` builds the full quad, and each frame `Fill` moves two corners and
 * their texture coordinates together, so the image is cut off rather than squeezed. `m_Vs` and
 * `m_UVs` are working copies, written to the mesh at the end of each fill.
 */
#include "framework/behaviours/FillSprite.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace dinosea {

// A quad is built here whatever the border, so the first frame never reads vertices that were
// never made.
void FillSprite::on_start() {
    Create();
}

void FillSprite::Create() {
    m_Mesh = game_object().get_or_add_component<engine::MeshRenderer>();
    m_LastFB = _FixedBorder;
    m_LastTex = _Tex;
    m_Width = m_Height = 0;
    if (!_Tex.empty()) {
        const engine::Sprite& sprite =
            engine::Engine::current().service<engine::RenderSystem>().sprites().get(_Tex);
        // 100 pixels make one unit, so a sprite 256 pixels wide is 2.56 wide.
        m_Width = static_cast<float>(sprite.pixels.width) * 0.01f;
        m_Height = static_cast<float>(sprite.pixels.height) * 0.01f;
    }
    const float w = m_Width / 2, h = m_Height / 2;
    // Corners run top left, bottom left, top right, bottom right; `Fill` picks its pairs by these
    // indices.
    m_Vs = {{-w, h, 0}, {-w, -h, 0}, {w, h, 0}, {w, -h, 0}};
    m_UVs = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    m_Mesh->mesh.clear();
    m_Mesh->mesh.vertices = m_Vs;
    m_Mesh->mesh.uv = m_UVs;
    m_Mesh->mesh.triangles = {0, 1, 2, 2, 1, 3};
    m_Mesh->sprite = _Tex;
    m_Rate = 1;
}

void FillSprite::on_frame() {
    if (!_Pos) return;
    // A new border needs the full quad back first, since `Fill` resets only the two corners it
    // moves.
    if (_FixedBorder != m_LastFB || _Tex != m_LastTex || !m_Mesh) Create();
    Fill();
}

void FillSprite::Fill() {
    const engine::Vec3 o = transform().position();
    const engine::Vec3 target = _Pos->transform().position();
    m_Pos = {engine::clamp(target.x, o.x - m_Width / 2, o.x + m_Width / 2),
             engine::clamp(target.y, o.y - m_Height / 2, o.y + m_Height / 2), target.z};
    const float x = m_Pos.x - o.x, y = m_Pos.y - o.y;
    // With no sprite the size is zero; dividing by 1 instead keeps the rate finite.
    const float w = m_Width > 0 ? m_Width : 1, h = m_Height > 0 ? m_Height : 1;
    switch (_FixedBorder) {
        case FixedBorder::Left:
            // Width 4 and a target 1 right of the centre give (1 + 2) / 4 = 0.75.
            m_Rate = (x - m_Vs[0].x) / w;
            m_UVs[2].x = m_UVs[3].x = m_Rate;
            m_Vs[2].x = m_Vs[3].x = x;
            break;
        case FixedBorder::Right:
            // The same target gives (2 - 1) / 4 = 0.25, and the moving edge's u becomes 0.75.
            m_Rate = (m_Vs[2].x - x) / w;
            m_UVs[0].x = m_UVs[1].x = 1 - m_Rate;
            m_Vs[0].x = m_Vs[1].x = x;
            break;
        case FixedBorder::Top:
            m_Rate = (m_Vs[0].y - y) / h;
            m_UVs[1].y = m_UVs[3].y = 1 - m_Rate;
            m_Vs[1].y = m_Vs[3].y = y;
            break;
        case FixedBorder::Bottom:
            m_Rate = (y - m_Vs[1].y) / h;
            m_UVs[0].y = m_UVs[2].y = m_Rate;
            m_Vs[0].y = m_Vs[2].y = y;
            break;
    }
    m_Mesh->mesh.vertices = m_Vs;
    m_Mesh->mesh.uv = m_UVs;
}

using FillBorder = FillSprite::FixedBorder;
ENGINE_ENUM(FillBorder, {"Left", FillBorder::Left}, {"Right", FillBorder::Right},
            {"Top", FillBorder::Top}, {"Bottom", FillBorder::Bottom});

ENGINE_COMPONENT(FillSprite) {
    t.field("_FixedBorder", &FillSprite::_FixedBorder);
    t.field("_Tex", &FillSprite::_Tex);
    t.field("_Pos", &FillSprite::_Pos);
    t.field("m_Rate", &FillSprite::m_Rate);
}

}  // namespace dinosea
