/*
 * Replaces the running scene with another, with optional fades, a "Loading" scene in between and a
 * download of the scene's bundle. Load checks the target, sets m_Loading and starts the routine
 * for the load type; the routine waits, calls Deallocate to empty the outgoing scene, then loads
 * the new one. OnLevelLoaded hears of loaded scenes and clears m_Loading 0.3 s later, so that Load
 * accepts calls again. Streamed changes share IE_Stream, which hands over to IE_Recover when the
 * download fails.
 */
#include "framework/managers/MgrLevel.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/BundleName.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/TextureWidget.h"
#include "framework/app/App.h"
#include "framework/behaviours/BackKeyHandler.h"
#include "framework/behaviours/FadeScene.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrBundle.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {

// The objects of the scene's back-key handlers (a scene has one).
std::vector<engine::GameObject*> back_key_handlers() {
    std::vector<engine::GameObject*> found;
    // The objects are only collected here and destroyed later by the caller, so the walk does not
    // run over a changing set. Returning at the first match lists an object once even if it
    // carries two handlers.
    engine::GameObject::for_each_object([&](engine::GameObject& g) {
        if (!g.active_in_hierarchy()) return;
        for (engine::Component* c : g.components())
            if (dynamic_cast<BackKeyHandler*>(c)) {
                found.push_back(&g);
                return;
            }
    });
    return found;
}

template <class T>
void destroy_all_active() {
    for (T* c : engine::GameObject::find_all_of_type<T>()) engine::GameObject::destroy_now(c);
}

}  // namespace

void MgrLevel::on_create() {
    std::string folder = engine::Bundles::instance().data_folder().string() + "/";
    m_URL = engine::Time::platform() == engine::Platform::Android ? folder : "file://" + folder;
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

bool MgrLevel::scene_available(const std::string& levelName, bool from_bundle) const {
    // A scene the scene manager knows passes for every load type; a bundle file counts only when
    // the change will stream it. The error_code overload turns a failed file check into false
    // instead of an exception.
    if (engine::Engine::current().scenes().exists(levelName)) return true;
    if (!from_bundle) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(
        engine::Bundles::instance().data_folder() / engine::bundle_file_name(levelName), ec);
}

bool MgrLevel::Load(const std::string& levelName, float delay, LoadType levelType) {
    if (m_Loading) return false;
    bool bundle = App::MgrConfig()._AssetType == AssetType::Bundle;
    // Must agree with the switch below: true just for the types that reach start_download there.
    bool streams = bundle && levelType != LoadType::Default && levelType != LoadType::FadeAsync &&
                   levelType != LoadType::LoadingFadeAsync;
    // Refused before anything changes, so the current scene stays whole and usable.
    if (!scene_available(levelName, streams)) {
        engine::Log::error("Cannot change to scene \"" + levelName + "\": there is no such scene");
        return false;
    }
    // Set before the event is raised, so a handler that calls Load again is turned away with
    // false.
    m_Loading = true;
    for (engine::GameObject* quit : back_key_handlers()) engine::GameObject::destroy(quit);
    m_LevelName = levelName;
    // Kept for IE_Recover: by the time a download fails, the active scene may be "Loading".
    origin_ = engine::Engine::current().scenes().active_name();
    if (!Event_BeforeLoad.Empty()) Event_BeforeLoad.Raise(levelName);

    switch (levelType) {
        case LoadType::Default:
            start_routine(IE_Default(levelName, delay));
            break;
        case LoadType::FadeAsync:
            start_routine(IE_FadeAsync(levelName, delay));
            break;
        case LoadType::StreamAsync:
            start_routine(bundle ? IE_StreamAsync(levelName, delay) : IE_Default(levelName, delay));
            break;
        case LoadType::StreamFadeAsync:
            start_routine(bundle ? IE_StreamFadeAsync(levelName, delay)
                                 : IE_FadeAsync(levelName, delay));
            break;
        case LoadType::LoadingFadeAsync:
            start_routine(IE_LoadingFadeAsync(levelName, delay, true));
            break;
        case LoadType::LoadingStreamFadeAsync:
            start_routine(bundle ? IE_LoadingStreamFadeAsync(levelName, delay)
                                 : IE_LoadingFadeAsync(levelName, delay, true));
            break;
        case LoadType::LoadingCacheStreamFadeAsync:
        case LoadType::LoadingCacheStreamFadeInAsync: {
            bool fade_in = levelType == LoadType::LoadingCacheStreamFadeAsync;
            start_routine(bundle ? IE_LoadingCacheStreamFadeAsync(levelName, delay, fade_in)
                                 : IE_LoadingFadeAsync(levelName, delay, fade_in));
            break;
        }
    }
    return true;
}

void MgrLevel::free_unreferenced_assets() {
    engine::Resources::instance().release_unreferenced();
    engine::Resources::instance().collect_garbage();
}

// Sounds, bundles and timers go first, then Event_PreLoad gives listeners the target's name, and
// the widgets go after that. The asset release comes last because assets still held by widgets
// would not count as unreferenced.
void MgrLevel::Deallocate() {
    App::MgrAudio().Clear();
    App::MgrBundle().Clear(true);
    App::MgrTool().Clear();
    if (!m_LevelName.empty() && !Event_PreLoad.Empty()) Event_PreLoad.Raise(m_LevelName);
    destroy_all_active<engine::SpriteWidget>();
    destroy_all_active<engine::TextureWidget>();
    destroy_all_active<engine::TapListener>();
    free_unreferenced_assets();
}

void MgrLevel::OnLevelLoaded(engine::Scene&, engine::LoadSceneMode) {
    engine::Ref<MgrLevel> self(this);
    // This runs for the "Loading" scene too, so m_Loading can clear while a sequence is still on
    // its way to the target scene.
    App::MgrTool().YieldMethod(0.3f, [self] {
        if (MgrLevel* level = self.get()) level->m_Loading = false;
    });
    engine::Bundles::instance().clear_cache();
    free_unreferenced_assets();
}

std::shared_ptr<engine::BundleOpenOperation> MgrLevel::start_download(const std::string& levelName,
                                                                      bool cached) {
    auto& bundles = engine::Bundles::instance();
    std::string address = m_URL + engine::bundle_file_name(levelName);
    m_Stream = cached ? bundles.open_cached_async(address, 0) : bundles.open_async(address);
    return m_Stream;
}

void MgrLevel::finish_download(const std::shared_ptr<engine::BundleOpenOperation>& stream) {
    // bundle() can be null. m_Stream is dropped only if it still is this sequence's download, as a
    // later one may have replaced it.
    if (stream->bundle()) stream->bundle()->unload(false);
    if (m_Stream == stream) m_Stream.reset();
}

engine::WaitAwaitable MgrLevel::load_scene(const std::string& levelName) {
    auto op = engine::Engine::current().scenes().load_async(levelName);
    // A scene that cannot be read has been reported by the scene manager; go straight on.
    return op ? engine::wait_operation(op) : engine::wait_seconds(0);
}

// Where the change started, else the title, else the first scene of the build that exists.
std::string MgrLevel::scene_to_recover_on() const {
    auto& scenes = engine::Engine::current().scenes();
    std::vector<std::string> candidates = {origin_, "title"};
    for (std::string& s : engine::read_build_list(engine::Engine::current().config().assets_dir))
        candidates.push_back(std::move(s));
    // A change begun on "Loading" skips origin_ and tries "title", then the build list in order.
    // An empty result means that no candidate can be used.
    for (const std::string& name : candidates)
        if (!name.empty() && name != "Loading" && scenes.exists(name)) return name;
    return {};
}

engine::Routine MgrLevel::IE_Recover(std::shared_ptr<engine::BundleOpenOperation> stream) {
    engine::Log::error(stream->error());
    if (m_Stream == stream) m_Stream.reset();
    auto& scenes = engine::Engine::current().scenes();
    // The outgoing scene has been released (its widgets, timers and back key are gone), and
    // "Loading" leads nowhere: go back to where the change started, whole again.
    std::string back = scene_to_recover_on();
    if (back.empty()) {
        engine::Log::error("No scene to go back to after the failed download; staying on \"" +
                           scenes.active_name() + "\"");
    } else {
        engine::Log::warning("Going back to scene \"" + back + "\" after the failed download");
        // A sequence that showed "Loading" has faded in again, while one without it may still be
        // faded out; m_Dir decides whether a FadeOut and its wait come before the load.
        if (FadeScene::Fade().m_Dir < 0) {
            FadeScene::FadeOut();
            co_await engine::wait_seconds(0.3f);
        }
        co_await load_scene(back);
    }
    FadeScene::FadeIn();
    // With a scene to go back to, its load clears the flag through OnLevelLoaded. With none, no
    // load follows, so it is cleared here; otherwise Load could go on refusing every change.
    if (back.empty()) m_Loading = false;
}

// These routines take levelName by value because a coroutine keeps its parameters across waits,
// where a reference to the caller's string could dangle.
engine::Routine MgrLevel::IE_Default(std::string levelName, float delay) {
    co_await engine::wait_seconds(delay);
    Deallocate();
    engine::Engine::current().scenes().load(levelName);
}

engine::Routine MgrLevel::IE_FadeAsync(std::string levelName, float delay) {
    co_await engine::wait_seconds(delay);
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.3f);
    Deallocate();
    co_await load_scene(levelName);
    FadeScene::FadeIn();
}

// Deallocate runs once, before the first of the two loads. With a delay of 0.5 the waits add up to
// 0.5 + 0.3 + 1.0 + 0.3 = 2.1 s, plus the time of both loads. With autoFadeIn false the screen
// stays faded out until something else calls FadeIn.
engine::Routine MgrLevel::IE_LoadingFadeAsync(std::string levelName, float delay, bool autoFadeIn) {
    co_await engine::wait_seconds(delay);
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.3f);
    Deallocate();
    co_await load_scene("Loading");
    FadeScene::FadeIn();
    co_await engine::wait_seconds(1.0f);
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.3f);
    co_await load_scene(levelName);
    if (autoFadeIn) FadeScene::FadeIn();
    free_unreferenced_assets();
}

engine::Routine MgrLevel::IE_StreamAsync(std::string levelName, float waitTime) {
    // The flags stand for fade, loading, cached and fade_in, in that order; with all four false a
    // successful change never touches the fade.
    return IE_Stream(std::move(levelName), waitTime, {false, false, false, false});
}

engine::Routine MgrLevel::IE_StreamFadeAsync(std::string levelName, float waitTime) {
    return IE_Stream(std::move(levelName), waitTime, {true, false, false, true});
}

engine::Routine MgrLevel::IE_LoadingStreamFadeAsync(std::string levelName, float waitTime) {
    return IE_Stream(std::move(levelName), waitTime, {true, true, false, true});
}

engine::Routine MgrLevel::IE_LoadingCacheStreamFadeAsync(std::string levelName, float waitTime,
                                                         bool autoFadeIn) {
    return IE_Stream(std::move(levelName), waitTime, {true, true, true, autoFadeIn});
}

engine::Routine MgrLevel::IE_Stream(std::string levelName, float waitTime, StreamSteps steps) {
    // The download starts first, so the delay overlaps it.
    // Each sequence keeps its own download: one started while this one shows "Loading" (the
    // flag is clear by then) takes m_Stream over but never pulls this one away.
    std::shared_ptr<engine::BundleOpenOperation> stream = start_download(levelName, steps.cached);
    co_await engine::wait_seconds(waitTime);
    if (steps.fade) {
        FadeScene::FadeOut();
        co_await engine::wait_seconds(0.3f);
    }
    Deallocate();
    if (steps.loading) {
        co_await load_scene("Loading");
        FadeScene::FadeIn();
    }
    co_await engine::wait_operation(stream);
    // Deallocate has already run, so a failure cannot simply stay on the old scene. IE_Recover
    // loads one afresh and drops m_Stream itself, which is why this path skips finish_download.
    if (!stream->error().empty()) {
        co_await engine::wait_routine(start_routine(IE_Recover(stream)));
        co_return;
    }
    if (steps.cached) {
        m_Asy = engine::Engine::current().scenes().load_async(levelName);
        std::shared_ptr<engine::SceneLoadOperation> held = m_Asy;
        if (held) {
            // Holding activation back keeps "Loading" on screen until the new scene is nearly
            // ready and the fade-out has had its 0.3 s. At progress 0.6 the wait goes on; at 0.85
            // it ends even if done() is still false.
            held->allow_activation = false;
            // The wait only looks at the load, which `held` keeps alive.
            engine::SceneLoadOperation* op = held.get();
            co_await engine::wait_until([op] { return op->done() || op->progress() >= 0.85f; });
            FadeScene::FadeOut();
            co_await engine::wait_seconds(0.3f);
            held->allow_activation = true;
            co_await engine::wait_seconds(0.3f);
        }
        if (m_Asy == held) m_Asy.reset();
    } else {
        // Without the "Loading" step nothing has faded in since the first FadeOut, so no second
        // one is due. It is not waited for and overlaps the load.
        if (steps.loading) FadeScene::FadeOut();
        co_await load_scene(levelName);
    }
    if (steps.fade_in) FadeScene::FadeIn();
    // Comes after the load step because the scene can come from this bundle, which has to stay
    // open until then.
    finish_download(stream);
}

ENGINE_ENUM(LoadType, {"Default", LoadType::Default}, {"FadeAsync", LoadType::FadeAsync},
            {"StreamAsync", LoadType::StreamAsync}, {"StreamFadeAsync", LoadType::StreamFadeAsync},
            {"LoadingFadeAsync", LoadType::LoadingFadeAsync},
            {"LoadingStreamFadeAsync", LoadType::LoadingStreamFadeAsync},
            {"LoadingCacheStreamFadeAsync", LoadType::LoadingCacheStreamFadeAsync},
            {"LoadingCacheStreamFadeInAsync", LoadType::LoadingCacheStreamFadeInAsync});

// The state of a running change, such as m_Loading, origin_ and m_Stream, is not registered as a
// field.
ENGINE_COMPONENT(MgrLevel) {
    t.field("m_URL", &MgrLevel::m_URL);
    t.field("m_LevelName", &MgrLevel::m_LevelName);
}

}  // namespace dinosea
