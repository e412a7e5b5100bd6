#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class UiRoot;
}

namespace dinosea {

// Where a template is taken from: by the build's asset type, the packaged resources or a bundle.
enum class PrefabFrom { Auto = 0, Resources = 1, Bundle = 2 };

// Makes placed copies of object templates, from the packaged resources or from their bundles,
// and releases them again. Copies from the package are handed over before a call returns;
// copies from a bundle arrive in a later frame.
class MgrPrefab : public engine::Component {
  public:
    using Handle = std::function<void(engine::GameObject*)>;
    using SpriteHandle = std::function<void(const std::string& sprite)>;
    using TemplateHandle = std::function<void(std::shared_ptr<const engine::Template>)>;
    // Sets up an opened parental gate with the action it runs on the right number.
    using GateInit =
        std::function<void(engine::GameObject& view, std::function<void()> successfulHandle)>;

    void Create(engine::GameObject* parent, const std::string& name, engine::Vec3 localPos,
                Handle handle, PrefabFrom from = PrefabFrom::Auto);
    void Create(engine::GameObject* parent, const std::string& name, Handle handle,
                PrefabFrom from = PrefabFrom::Auto) {
        Create(parent, name, {0, 0, 0}, std::move(handle), from);
    }
    // Without a parent; `pos` is a world position.
    void Create(const std::string& name, engine::Vec3 pos, Handle handle,
                PrefabFrom from = PrefabFrom::Auto) {
        Create(nullptr, name, pos, std::move(handle), from);
    }
    // Hands the sprite of the template's sprite renderer to `handle`.
    void CreateSprite(const std::string& name, SpriteHandle handle,
                      PrefabFrom from = PrefabFrom::Auto);
    // A copy, made at once, of the packaged template at `path` from the resources' root (never
    // from a bundle): the front end's own panels. Null when there is no such template.
    engine::GameObject* CreatePackaged(const std::string& path,
                                       engine::GameObject* parent = nullptr);
    // Hands the template itself (not a copy) to `handle`; nothing when it is missing.
    void PreLoad(const std::string& name, TemplateHandle handle,
                 PrefabFrom from = PrefabFrom::Auto);

    // Destroys `go` (at the end of the frame, or `delay` seconds of game time later) and frees
    // the assets nobody holds any more.
    void Unload(engine::GameObject* go, float delay);
    // The same, destroying at once.
    void UnloadImmediate(engine::GameObject* go, float delay);

    // Opens the parental number gate under the scene's UI root; the gate runs `successfulHandle`
    // on the right number. Null, with a warning, when the scene has no UI root.
    engine::GameObject* CreateNumLockView(std::function<void()> successfulHandle);
    // The gate registers how it is set up; the framework knows no screen of the front end.
    static void SetNumLockGate(GateInit init);
    static const GateInit& NumLockGate();

    // The one way to open the quit confirmation: a copy of "Confirm/ConfirmView" under the
    // scene's UI root, unless the one opened last is still there (holding the back key opens
    // one dialog). Null when none was added; a scene without a UI root is warned about.
    static constexpr const char* kConfirmTemplate = "Confirm/ConfirmView";
    engine::GameObject* CreateConfirmView();

  private:
    // Auto, Resources or Bundle; any other value makes the calls do nothing.
    static bool known_source(PrefabFrom from);
    bool from_bundle(PrefabFrom from) const;
    static std::shared_ptr<const engine::Template> packaged(const std::string& name);
    void load_from_bundle(const std::string& name, TemplateHandle handle);
    static engine::GameObject* place(const engine::Template& tmpl, engine::GameObject* parent,
                                     engine::Vec3 pos);
    // A copy of a packaged template of the resources' root added under `ui`; null, with a
    // warning naming `who`, when there is no UI root or no such template.
    engine::GameObject* open_on(engine::UiRoot* ui, const char* tmpl, const char* who);
    void release(engine::GameObject* go, float delay, bool now);
};

}  // namespace dinosea
