#include "framework/behaviours/FadeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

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

void FadeScene::Init(float startA, float dir) {
    game_object().keep_across_scenes();
    m_Color = {1, 1, 1, startA};
    m_Dir = dir;
}

void FadeScene::on_overlay_gui() {
    m_Color.a = engine::clamp01(m_Color.a + m_Dir * 3 * engine::Time::delta());
    // TODO(draw): full-screen white quad at m_Color through the overlay GUI.
}

ENGINE_COMPONENT(FadeScene) {}

}  // namespace dinosea
