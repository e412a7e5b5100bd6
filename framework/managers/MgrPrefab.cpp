/*
 * Turns a template name into an object in the scene by one of two paths, picked per call from the
 * source argument. The packaged path loads, copies and calls the handler before returning; the
 * bundle path starts a routine on this component and finishes in a callback, so whatever that
 * callback needs is captured up front. Views for the UI skip this choice and come from the package
 * through open_on. The registered gate setup and the last quit confirmation live in function
 * statics, shared by all instances.
 */
#include "framework/managers/MgrPrefab.h"

#include "engine/assets/BundleName.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiRoot.h"
#include "framework/app/App.h"
#include "framework/managers/MgrBundle.h"
#include "framework/managers/MgrResource.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {
namespace {

// Being local to the function, the value is constructed on first use, so a gate registered during
// static initialization already finds it ready.
MgrPrefab::GateInit& gate_init() {
    static MgrPrefab::GateInit init;
    return init;
}

// The quit confirmation opened last; it reads null once the dialog is gone.
engine::Ref<engine::GameObject>& open_confirm() {
    static engine::Ref<engine::GameObject> view;
    return view;
}

}  // namespace

bool MgrPrefab::known_source(PrefabFrom from) {
    return from == PrefabFrom::Auto || from == PrefabFrom::Resources || from == PrefabFrom::Bundle;
}

// Expects a value that passed known_source: a number outside the enum would compare unequal to
// Bundle and quietly count as packaged. Auto reads the configuration on each call, so nothing is
// remembered between calls.
bool MgrPrefab::from_bundle(PrefabFrom from) const {
    if (from == PrefabFrom::Auto) return App::MgrConfig()._AssetType == AssetType::Bundle;
    return from == PrefabFrom::Bundle;
}

std::shared_ptr<const engine::Template> MgrPrefab::packaged(const std::string& name) {
    return App::MgrResource().Load<engine::Template>(name, ResourceRoot::PrefabRoot);
}

void MgrPrefab::load_from_bundle(const std::string& name, TemplateHandle handle) {
    start_routine(App::MgrBundle().IE_LoadAsset<engine::Template>(engine::bundle_name(name), name,
                                                                  std::move(handle), true));
}

engine::GameObject* MgrPrefab::place(const engine::Template& tmpl, engine::GameObject* parent,
                                     engine::Vec3 pos) {
    engine::GameObject* copy = engine::GameObject::instantiate(tmpl, parent);
    if (!copy) return nullptr;
    // With a parent, `pos` is an offset in the parent's space; without one it is a world position.
    if (parent)
        copy->transform().set_local_position(pos);
    else
        copy->transform().set_position(pos);
    return copy;
}

void MgrPrefab::Create(engine::GameObject* parent, const std::string& name, engine::Vec3 localPos,
                       Handle handle, PrefabFrom from) {
    if (!known_source(from)) return;
    if (!from_bundle(from)) {
        auto tmpl = packaged(name);
        if (!tmpl) return;
        engine::GameObject* copy = place(*tmpl, parent, localPos);
        if (copy && handle) handle(copy);
        return;
    }
    engine::Ref<engine::GameObject> parent_ref(parent);
    // The reference alone cannot tell "no parent was given" from "the parent has died", since it
    // reads null in both cases. With Create(nullptr, ...) the flag is false and the copy is placed
    // in the world; with a destroyed parent it is true and the callback stops.
    bool has_parent = parent != nullptr;
    load_from_bundle(name, [parent_ref, has_parent, localPos,
                            handle](std::shared_ptr<const engine::Template> tmpl) {
        // A parent that died meanwhile (a scene change) takes no copy: it would land in the
        // next scene or under nothing.
        if (has_parent && !parent_ref) return;
        engine::GameObject* copy = place(*tmpl, parent_ref.get(), localPos);
        if (copy && handle) handle(copy);
    });
}

void MgrPrefab::CreateSprite(const std::string& name, SpriteHandle handle, PrefabFrom from) {
    if (!known_source(from)) return;
    if (!from_bundle(from)) {
        auto tmpl = packaged(name);
        if (!tmpl) return;
        engine::GameObject* copy = engine::GameObject::instantiate(*tmpl);
        if (!copy) return;
        // The copy exists just to be read, and destroy() leaves it in place until the end of the
        // frame, so it is hidden first.
        copy->set_active(false);
        if (auto* r = copy->get_component<engine::SpriteRenderer>(); r && handle) handle(r->sprite);
        engine::GameObject::destroy(copy);
        return;
    }
    load_from_bundle(name, [handle](std::shared_ptr<const engine::Template> tmpl) {
        if (!handle) return;
        // The template's own sprite renderer, read without making a copy.
        const nlohmann::json& data = tmpl->data();
        // The first SpriteRenderer entry ends the search. One without a "sprite" field yields an
        // empty string, while a template without such a component never calls the handler.
        for (const auto& c : data.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "SpriteRenderer")
                return handle(c.value("fields", nlohmann::json::object()).value("sprite", ""));
    });
}

void MgrPrefab::PreLoad(const std::string& name, TemplateHandle handle, PrefabFrom from) {
    if (!known_source(from)) return;
    if (!from_bundle(from)) {
        // Unlike in Create, a failed packaged load still reaches the handler, as a null pointer.
        if (handle) handle(packaged(name));
        return;
    }
    load_from_bundle(name, std::move(handle));
}

// A null `go` still triggers the freeing of assets. Delay 0 does the work before returning;
// another delay goes through MgrTool, whose Clear() cancels it if it comes first.
void MgrPrefab::release(engine::GameObject* go, float delay, bool now) {
    auto destroy_and_free = [now](engine::GameObject* g) {
        if (g) {
            if (now)
                engine::GameObject::destroy_now(g);
            else
                engine::GameObject::destroy(g);
        }
        engine::Resources::instance().release_unreferenced();
        engine::Resources::instance().collect_garbage();
    };
    if (delay == 0) return destroy_and_free(go);
    // The object may be destroyed by other code during the wait; the reference then reads null,
    // and just the freeing step remains.
    engine::Ref<engine::GameObject> ref(go);
    App::MgrTool().YieldMethod(delay, [ref, destroy_and_free] { destroy_and_free(ref.get()); });
}

void MgrPrefab::Unload(engine::GameObject* go, float delay) {
    release(go, delay, false);
}

void MgrPrefab::UnloadImmediate(engine::GameObject* go, float delay) {
    release(go, delay, true);
}

engine::GameObject* MgrPrefab::CreateNumLockView(std::function<void()> successfulHandle) {
    // On the topmost interface, so a gate asked for from a list over the scene is not hidden
    // under that list.
    // Without a screen to open on, the guarded action simply never runs.
    auto roots = engine::UiRoot::all();
    engine::GameObject* view =
        open_on(roots.empty() ? nullptr : roots.back(), "Lock/NumLockView", "CreateNumLockView");
    if (!view) return nullptr;
    // The view is already open here, so without a registered gate it stays on screen and is
    // returned, but `successfulHandle` is dropped.
    if (gate_init())
        gate_init()(*view, std::move(successfulHandle));
    else
        engine::Log::warning("CreateNumLockView: no gate is registered to set up the view");
    return view;
}

engine::GameObject* MgrPrefab::CreatePackaged(const std::string& path, engine::GameObject* parent) {
    // Root adds no folder, so `path` must be complete, whereas names given to packaged() are
    // relative to the prefab folder.
    auto found = App::MgrResource().Load<engine::Template>(path, ResourceRoot::Root);
    return found ? engine::GameObject::instantiate(*found, parent) : nullptr;
}

engine::GameObject* MgrPrefab::open_on(engine::UiRoot* ui, const char* tmpl, const char* who) {
    // Checked before the copy is made, so a missing root leaves no unattached view behind.
    if (!ui) {
        engine::Log::warning(std::string(who) + ": the scene has no UI root");
        return nullptr;
    }
    engine::GameObject* view = CreatePackaged(tmpl);
    if (!view) {
        engine::Log::warning(std::string(who) + ": there is no template \"" + tmpl + "\"");
        return nullptr;
    }
    ui->add_child(*view);
    return view;
}

engine::GameObject* MgrPrefab::CreateConfirmView() {
    if (open_confirm()) return nullptr;
    engine::GameObject* view =
        open_on(engine::UiRoot::find(), kConfirmTemplate, "CreateConfirmView");
    // A failed open stores null, so the next call tries again.
    open_confirm() = engine::Ref<engine::GameObject>(view);
    return view;
}

const MgrPrefab::GateInit& MgrPrefab::NumLockGate() {
    return gate_init();
}

void MgrPrefab::SetNumLockGate(GateInit init) {
    // Replaces the earlier setup; passing an empty function removes it.
    gate_init() = std::move(init);
}

ENGINE_ENUM(PrefabFrom, {"Auto", PrefabFrom::Auto}, {"Resources", PrefabFrom::Resources},
            {"Bundle", PrefabFrom::Bundle});

ENGINE_COMPONENT(MgrPrefab) {}

}  // namespace dinosea
