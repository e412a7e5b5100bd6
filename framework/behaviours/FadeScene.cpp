#include "framework/behaviours/FadeScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace dinosea {
namespace {
engine::Ref<FadeScene>& instance() {
    static engine::Ref<FadeScene> fade;
    return fade;
}
}  // namespace

FadeScene& FadeScene::Fade() {
    if (FadeScene* live = instance().get()) return *live;
    engine::GameObject* g = engine::GameObject::create("Fade Scene");
    instance() = engine::Ref<FadeScene>(g->add_component<FadeScene>());
    return *instance().get();
}

void FadeScene::FadeOut() {
    Fade().Init(0, 1);
}
void FadeScene::FadeIn() {
    Fade().Init(1, -1);
}

void FadeScene::on_create() {
    // The overlay pass belongs to the drawing service; make sure it runs, headless too.
    engine::Engine::current().service<engine::RenderSystem>();
}

void FadeScene::Init(float startA, float dir) {
    game_object().keep_across_scenes();
    m_Color = {1, 1, 1, startA};
    m_Dir = dir;
}

void FadeScene::on_overlay_gui() {
    m_Color.a = engine::clamp01(m_Color.a + m_Dir * 3 * engine::Time::delta());
    auto& render = engine::Engine::current().service<engine::RenderSystem>();
    engine::PixelSize screen = render.screen_size();
    // Asked each pass: the drawing backend may have been replaced, forgetting its textures.
    m_Tex = render.sprites().white();
    render.gui().texture(
        {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}, m_Tex,
        m_Color);
}

ENGINE_COMPONENT(FadeScene) {}

}  // namespace dinosea
