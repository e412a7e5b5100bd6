#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A centred "rate us" panel with OK and Later and the store's badge: shown once the stored
// count passes `_Num`, and after either button again at the eleventh start after it.
class CenterRate : public engine::Component {
  public:
    static constexpr const char* kCountKey = "CenterRateInterval";
    static constexpr int kAfterAnswer = -7;
    static constexpr float kButtonsLiveAfter = 1.0f;

    engine::Ref<engine::GameObject> _All;
    engine::Ref<engine::GameObject> _OK;
    engine::Ref<engine::GameObject> _Late;
    std::vector<engine::Ref<engine::GameObject>> _Platforms;  // Google, Amazon, HuaWei
    std::vector<engine::Ref<engine::GameObject>> _Chinese;
    std::vector<engine::Ref<engine::GameObject>> _ChineseTr;
    std::vector<engine::Ref<engine::GameObject>> _English;
    int _Num = 2;
    bool _First = false;

    static int RateInterval();
    static void SetRateInterval(int value);

    void on_start() override;
    void OnOK();
    void OnLate();

  private:
    void ShowBadge();
    void ShowTexts();
    void AttachButtons();
    void OpenRateLink();
    void Answered();
};

}  // namespace dinosea
