/*
 * Boots the application root on first use and hands out its managers. Each manager accessor goes
 * through CheckPreExist and MgrConfig, which return the live root or build one from the template,
 * falling back to a default root. The root's on_create then fills the shared slots that the
 * accessors read. A destroyed manager leaves its slot empty, and the next accessor call refills
 * the slots from the live root.
 */
#include "framework/app/App.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/storage/Prefs.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrBundle.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrPrefab.h"
#include "framework/managers/MgrResource.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {
namespace {

// The registered root and its managers; references, so a destroyed root reads as absent.
struct Registered {
    engine::Ref<App> app;
    engine::Ref<dinosea::MgrTool> tool;
    engine::Ref<dinosea::MgrData> data;
    engine::Ref<dinosea::MgrResource> resource;
    engine::Ref<dinosea::MgrBundle> bundle;
    engine::Ref<dinosea::MgrAudio> audio;
    engine::Ref<dinosea::MgrPrefab> prefab;
    engine::Ref<dinosea::MgrLevel> level;

    // One empty slot is enough to report a loss: InitMgr then sets all seven again, reusing the
    // managers that the root still has.
    bool lost_a_manager() const {
        return !tool || !data || !resource || !bundle || !audio || !prefab || !level;
    }
};

// A function-local static is built on the first call, so the slots are ready whatever order other
// static objects are initialised in.
Registered& registered() {
    static Registered r;
    return r;
}

// Without its template the game could not run at all: make a root with default settings.
engine::GameObject* make_default_root() {
    engine::Log::error("The template \"App\" is missing; starting with default settings");
    engine::GameObject* root = engine::GameObject::create("App");
    // The data holder is added before App, so InitMgr can find it by name once the App component
    // sets itself up.
    engine::GameObject* data = engine::GameObject::create("MgrData", root);
    data->add_component<dinosea::MgrData>();
    root->add_component<App>();
    return root;
}

// Takes the slot by reference because CheckPreExist may fill it only after the argument is bound;
// a pointer read beforehand could be null or stale.
template <class T>
T& manager(engine::Ref<T>& slot) {
    App::CheckPreExist();
    return *slot.get();
}

}  // namespace

bool App::FirstRun = false;

App& App::MgrConfig() {
    Registered& r = registered();
    if (App* live = r.app.get()) return *live;
    engine::GameObject* root = nullptr;
    if (auto t = engine::Engine::current().templates().find("App", true))
        root = engine::GameObject::instantiate(*t);
    // An instance without an App component is destroyed before the default root is made, so it
    // does not linger beside it.
    if (!root || !root->get_component<App>()) {
        if (root) engine::GameObject::destroy_now(root);
        root = make_default_root();
    }
    root->set_name("App");
    // on_create normally registers the root; this fills the slot if it is still empty, so the
    // return below has a root to give.
    if (!r.app) r.app = engine::Ref<App>(root->get_component<App>());
    return *r.app.get();
}

bool App::CheckPreExist() {
    App& root = MgrConfig();
    // A second root (scene data may hold one) takes the manager slots when it is made; once it
    // is gone the live root's own managers take them back, so no accessor hands out a dead one.
    if (registered().lost_a_manager()) root.InitMgr();
    return static_cast<bool>(registered().app);
}

MgrTool& App::MgrTool() {
    return manager(registered().tool);
}
MgrData& App::MgrData() {
    return manager(registered().data);
}
MgrResource& App::MgrResource() {
    return manager(registered().resource);
}
MgrBundle& App::MgrBundle() {
    return manager(registered().bundle);
}
MgrAudio& App::MgrAudio() {
    return manager(registered().audio);
}
MgrPrefab& App::MgrPrefab() {
    return manager(registered().prefab);
}
MgrLevel& App::MgrLevel() {
    return manager(registered().level);
}

void App::Log(const std::string& message) {
    engine::Log::info(message);
}
void App::LogError(const std::string& message) {
    engine::Log::error(message);
}
void App::LogWarning(const std::string& message) {
    engine::Log::warning(message);
}
void App::HWDebug(const std::string& text) {
    engine::Log::info("[platform] " + text);
}

void App::on_create() {
    Registered& r = registered();
    // The slot is taken first, so code run by the steps below that asks for the root gets this one
    // instead of building another. A second root leaves the slot with the first.
    if (!r.app) r.app = engine::Ref<App>(this);
    game_object().keep_across_scenes();
    InitPlugins();
    InitMgr();
    InitFPS();
    CheckFirstRun();
    HWCheckUpdate();
    Log("<color=#ff0000>RELEASE</color>");
}

void App::InitPlugins() {
    // With no gesture prefab set on the template, nothing is made.
    if (_GestureInput) _GestureInput.instantiate();
}

// Can run repeatedly: CreateMgr looks for the type among the root's children before it adds a
// holder, so a later pass points the slots at this root's existing managers and makes only what it
// lacks.
void App::InitMgr() {
    Registered& r = registered();
    engine::GameObject& root = game_object();
    engine::GameObject* data_holder = root.find_child("MgrData");
    dinosea::MgrData* data = data_holder ? data_holder->get_component<dinosea::MgrData>() : nullptr;
    // A template without its "MgrData" child still gets one, so App::MgrData() is always usable.
    if (!data) data = CreateMgr<dinosea::MgrData>(root, "MgrData");
    r.data = engine::Ref<dinosea::MgrData>(data);
    r.tool = engine::Ref<dinosea::MgrTool>(CreateMgr<dinosea::MgrTool>(root, "MgrTool"));
    r.resource =
        engine::Ref<dinosea::MgrResource>(CreateMgr<dinosea::MgrResource>(root, "MgrResource"));
    r.bundle = engine::Ref<dinosea::MgrBundle>(CreateMgr<dinosea::MgrBundle>(root, "MgrBundle"));
    r.audio = engine::Ref<dinosea::MgrAudio>(CreateMgr<dinosea::MgrAudio>(root, "MgrAudio"));
    r.prefab = engine::Ref<dinosea::MgrPrefab>(CreateMgr<dinosea::MgrPrefab>(root, "MgrPrefab"));
    r.level = engine::Ref<dinosea::MgrLevel>(CreateMgr<dinosea::MgrLevel>(root, "MgrLevel"));
}

void App::InitFPS() {
    engine::Platform p = engine::Time::platform();
    // Other platforms keep whatever frame rate the engine already uses.
    if (p == engine::Platform::Android || p == engine::Platform::IPhone)
        engine::Time::set_target_frame_rate(60);
}

void App::CheckFirstRun() {
    engine::Prefs& prefs = engine::Prefs::instance();
    // Only the key's presence counts, not its text: a missing key means a first run, and writing
    // it makes later checks give false.
    FirstRun = !prefs.has("FirstRun");
    if (FirstRun) prefs.set_string("FirstRun", "false");
}

void App::HWCheckUpdate() {
    // Every other edition returns before the host is touched.
    if (_ExportType != ExportType::HuaWeiFree) return;
    // Fire and forget: the platform's store update check.
    engine::Host::instance().call_native("HWCheckUpdate");
}

ENGINE_COMPONENT(App) {
    t.field("_GestureInput", &App::_GestureInput);
    t.field("_ExportType", &App::_ExportType);
    t.field("_AssetType", &App::_AssetType);
    t.field("_AppID", &App::_AppID);
    t.field("_RateUrlApplePay", &App::_RateUrlApplePay);
    t.field("_RateUrlGoogleFree", &App::_RateUrlGoogleFree);
    t.field("_RateUrlAmazonFree", &App::_RateUrlAmazonFree);
    t.field("_RateUrlHuaWeiFree", &App::_RateUrlHuaWeiFree);
    t.field("_RateUrlGooglePaid", &App::_RateUrlGooglePaid);
    t.field("_RateUrlAmazonPaid", &App::_RateUrlAmazonPaid);
    t.field("_RateUrlHuaWeiPaid", &App::_RateUrlHuaWeiPaid);
}

}  // namespace dinosea
