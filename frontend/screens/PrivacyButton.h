#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// The privacy button, labelled in the player's language; a tap opens the privacy notice in
// that language.
class PrivacyButton : public engine::Component {
  public:
    static constexpr float kTapLock = 0.2f;

    engine::Ref<engine::GameObject> _OK;
    engine::Ref<engine::GameObject> _Chinese;
    engine::Ref<engine::GameObject> _ChineseTr;
    engine::Ref<engine::GameObject> _Korean;
    engine::Ref<engine::GameObject> _Japanese;
    engine::Ref<engine::GameObject> _French;
    engine::Ref<engine::GameObject> _Russian;
    engine::Ref<engine::GameObject> _Spanish;
    engine::Ref<engine::GameObject> _German;
    engine::Ref<engine::GameObject> _English;
    bool isClick = true;

    // The notice template for a language code; any language without its own is English.
    static std::string NoticeFor(const std::string& language_code);

    void on_start() override;
    void OnClick();

  private:
    engine::Ref<engine::GameObject>& ButtonFor(const std::string& language_code);
};

}  // namespace dinosea
