#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// "Do you want to leave?": pauses the game while it is open; "yes" saves the aquarium when the
// sandbox is open and goes back to the title.
class ConfirmView : public engine::Component {
  public:
    static constexpr const char* kTemplate = "Confirm/ConfirmView";
    // The sandbox's scene root and back-key handler, known by their registered type names
    // (the sandbox is built on top of the front end).
    static inline std::string SandboxRootType = "SandInitDate";
    static inline std::string SandboxBackKeyType = "SandQuit";

    engine::Ref<engine::GameObject> _Chinese;
    engine::Ref<engine::GameObject> _English;
    engine::Ref<engine::GameObject> _Japanese;
    engine::Ref<engine::GameObject> _Korean;
    engine::Ref<engine::GameObject> _ChineseTr;
    engine::Ref<engine::GameObject> _Russian;
    engine::Ref<engine::GameObject> _Spanish;
    engine::Ref<engine::GameObject> _French;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> trueButton;
    std::function<void()> save;

    // Adds a dialog under the scene's UI root unless one is open already; null when none was
    // added.
    static engine::GameObject* Open();

    // Whether the sandbox is open; binds its save to `save` when it is.
    bool Check();

    void on_start() override;
    void on_destroy() override;

  private:
    void OnClose();
    void OnYes();
    void Resume();

    bool paused_ = false;
    bool answered_ = false;
};

}  // namespace dinosea
