#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frontend/ads/AdMessage.h"

namespace dinosea {

// The corner button that promotes one of the maker's other apps with its icon; a tap opens
// the list of them. Without a connection it removes itself; until it takes taps it shows
// nothing.
class AdButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _Button;
    engine::Ref<engine::GameObject> _Ad;
    engine::Ref<engine::GameObject> _Tween;

    // The app the button shows; empty when none was chosen.
    std::optional<int> Chosen() const { return chosen_; }
    bool Armed() const { return armed_; }

    // Which app a configuration puts on the button for this edition and game, filling
    // AdView's random pick in random mode; false when the list offers nothing to show.
    static bool Choose(const AdMessage& message, std::optional<int>& chosen);

    void on_start() override;
    void OnClick();

  private:
    engine::Routine IE_Start();
    engine::Routine IE_ShowIcon(AdItemMessage record);
    void Arm();
    void ShowParts(bool shown);

    std::optional<int> chosen_;
    bool armed_ = false;
};

}  // namespace dinosea
