#include "framework/managers/MgrLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/behaviours/FadeScene.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrBundle.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

StringEvent::Token StringEvent::Add(std::function<void(const std::string&)> handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
}

void StringEvent::Remove(Token token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void StringEvent::Raise(const std::string& value) const {
    auto handlers = handlers_;
    for (auto& [token, h] : handlers) h(value);
}

namespace {

// The back-key handler belongs to the front end; it is found by its registered type name so the
// framework does not depend on the screens built on top of it.
engine::GameObject* back_key_handler() {
    engine::GameObject* found = nullptr;
    engine::GameObject::for_each_object([&](engine::GameObject& g) {
        if (found || !g.active_in_hierarchy()) return;
        for (engine::Component* c : g.components())
            if (c->type_info() && c->type_info()->name == "QuitApp") found = &g;
    });
    return found;
}

}  // namespace

void MgrLevel::on_create() {
    const auto& assets = engine::Engine::current().config().assets_dir;
    m_URL = engine::Time::platform() == engine::Platform::Android
                ? assets.string() + "/"
                : "file://" + assets.string() + "/";
}

void MgrLevel::on_enable() {
    engine::Ref<MgrLevel> self(this);
    loaded_token_ = engine::Engine::current().scenes().on_loaded(
        [self](engine::Scene& s, engine::LoadSceneMode m) {
            if (MgrLevel* level = self.get()) level->OnLevelLoaded(s, m);
        });
}

void MgrLevel::on_disable() {
    if (loaded_token_) engine::Engine::current().scenes().off_loaded(loaded_token_);
    loaded_token_ = 0;
}

bool MgrLevel::Load(const std::string& levelName, float delay, LoadType levelType) {
    if (m_Loading) return false;
    m_Loading = true;
    if (engine::GameObject* quit = back_key_handler()) engine::GameObject::destroy(quit);
    m_LevelName = levelName;
    if (!Event_BeforeLoad.Empty()) Event_BeforeLoad.Raise(levelName);

    bool bundle = App::MgrConfig()._AssetType == AssetType::Bundle;
    switch (levelType) {
        case LoadType::Default:
            start_routine(IE_Default(levelName, delay));
            break;
        case LoadType::FadeAsync:
            start_routine(IE_FadeAsync(levelName, delay));
            break;
        case LoadType::StreamAsync:
            // TODO(bundles): IE_StreamAsync in a bundle build.
            (void)bundle;
            start_routine(IE_Default(levelName, delay));
            break;
        case LoadType::StreamFadeAsync:
            start_routine(IE_FadeAsync(levelName, delay));
            break;
        case LoadType::LoadingFadeAsync:
        case LoadType::LoadingStreamFadeAsync:
        case LoadType::LoadingCacheStreamFadeAsync:
            start_routine(IE_LoadingFadeAsync(levelName, delay, true));
            break;
        case LoadType::LoadingCacheStreamFadeInAsync:
            start_routine(IE_LoadingFadeAsync(levelName, delay, false));
            break;
    }
    return true;
}

void MgrLevel::Deallocate() {
    App::MgrAudio();   // TODO(audio): MgrAudio.Clear()
    App::MgrBundle();  // TODO(bundles): MgrBundle.Clear(true)
    App::MgrTool().Clear();
    if (!m_LevelName.empty() && !Event_PreLoad.Empty()) Event_PreLoad.Raise(m_LevelName);
    // TODO(ui): destroy UI sprites, textures and listeners; free unreferenced assets.
}

void MgrLevel::OnLevelLoaded(engine::Scene&, engine::LoadSceneMode) {
    engine::Ref<MgrLevel> self(this);
    App::MgrTool().YieldMethod(0.3f, [self] {
        if (MgrLevel* level = self.get()) level->m_Loading = false;
    });
    // TODO(bundles): clear the bundle cache; free unreferenced assets.
}

void MgrLevel::give_up(const std::string& why) {
    // The change cannot go on: say so, show what is on screen and take requests again.
    engine::Log::error("The scene change to \"" + m_LevelName + "\" stopped: " + why);
    FadeScene::FadeIn();
    m_Loading = false;
}

engine::Routine MgrLevel::IE_Default(std::string levelName, float delay) {
    co_await engine::wait_seconds(delay);
    Deallocate();
    if (!engine::Engine::current().scenes().load(levelName))
        give_up("there is no scene \"" + levelName + "\"");
}

engine::Routine MgrLevel::IE_FadeAsync(std::string levelName, float delay) {
    co_await engine::wait_seconds(delay);
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.3f);
    Deallocate();
    auto op = engine::Engine::current().scenes().load_async(levelName);
    if (!op) {
        give_up("there is no scene \"" + levelName + "\"");
        co_return;
    }
    co_await engine::wait_operation(op);
    FadeScene::FadeIn();
}

engine::Routine MgrLevel::IE_LoadingFadeAsync(std::string levelName, float delay, bool autoFadeIn) {
    auto& scenes = engine::Engine::current().scenes();
    co_await engine::wait_seconds(delay);
    if (!scenes.exists(levelName)) {
        give_up("there is no scene \"" + levelName + "\"");
        co_return;
    }
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.3f);
    Deallocate();
    auto loading = scenes.load_async("Loading");
    if (loading) co_await engine::wait_operation(loading);
    FadeScene::FadeIn();
    co_await engine::wait_seconds(1.0f);
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.3f);
    auto op = scenes.load_async(levelName);
    if (!op) {
        give_up("there is no scene \"" + levelName + "\"");
        co_return;
    }
    co_await engine::wait_operation(op);
    if (autoFadeIn) FadeScene::FadeIn();
    // TODO(assets): free unreferenced assets.
}

ENGINE_ENUM(LoadType, {"Default", LoadType::Default}, {"FadeAsync", LoadType::FadeAsync},
            {"StreamAsync", LoadType::StreamAsync}, {"StreamFadeAsync", LoadType::StreamFadeAsync},
            {"LoadingFadeAsync", LoadType::LoadingFadeAsync},
            {"LoadingStreamFadeAsync", LoadType::LoadingStreamFadeAsync},
            {"LoadingCacheStreamFadeAsync", LoadType::LoadingCacheStreamFadeAsync},
            {"LoadingCacheStreamFadeInAsync", LoadType::LoadingCacheStreamFadeInAsync});

ENGINE_COMPONENT(MgrLevel) {
    t.field("m_URL", &MgrLevel::m_URL);
    t.field("m_LevelName", &MgrLevel::m_LevelName);
}

}  // namespace dinosea
