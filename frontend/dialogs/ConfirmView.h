#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// "Do you want to leave?": pauses the game while it is open; "yes" saves the aquarium when the
// sandbox is open and goes back to the title. It is opened only through
// MgrPrefab::CreateConfirmView.
class ConfirmView : public engine::Component {
  public:
    // The sandbox's scene root, known by its registered type name (the sandbox is built on top
    // of the front end).
    static inline std::string SandboxRootType = "SandInitDate";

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
