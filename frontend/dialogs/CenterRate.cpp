#include "frontend/dialogs/CenterRate.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"
#include "frontend/dialogs/NumLockView.h"
#include "frontend/screens/SystemLanguage.h"

namespace dinosea {

namespace {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (engine::GameObject* g = o.get()) g->set_active(active);
}

// Which badge an edition shows: 0 Google, 1 Amazon, 2 HuaWei; -1 keeps them as authored.
int BadgeOf(ExportType edition) {
    // The numbers are positions in _Platforms, so the order of that list must match.
    switch (edition) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            return 0;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return 1;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return 2;
        case ExportType::ApplePay:
            return -1;
    }
    return -1;
}

// The panel sends both Amazon and both HuaWei editions to their free store pages.
const std::string& CenterRateUrl(const App& app) {
    switch (app._ExportType) {
        case ExportType::GoogleFree:
            return app._RateUrlGoogleFree;
        case ExportType::GooglePaid:
            return app._RateUrlGooglePaid;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return app._RateUrlAmazonFree;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return app._RateUrlHuaWeiFree;
        case ExportType::ApplePay:
            return app._RateUrlApplePay;
    }
    // Reached only by a value that no case names.
    return app._RateUrlGoogleFree;
}

}  // namespace

int CenterRate::RateInterval() {
    return engine::Prefs::instance().get_int(kCountKey, 0);
}

void CenterRate::SetRateInterval(int value) {
    engine::Prefs::instance().set_int(kCountKey, value);
}

void CenterRate::on_start() {
    if (engine::GameObject* all = _All.get()) all->set_active(false);
    ShowBadge();
    int count = RateInterval();
    engine::Log::info("CenterRate: count " + std::to_string(count));
    if (_Num < count) {
        if (engine::GameObject* all = _All.get()) all->set_active(true);
        ShowTexts();
        App::MgrTool().YieldMethod(
            kButtonsLiveAfter, [this] { AttachButtons(); }, this);
    }
    SetRateInterval(engine::saturating_add(count, 1));
}

void CenterRate::ShowBadge() {
    int badge = BadgeOf(App::MgrConfig()._ExportType);
    if (badge < 0) return;
    // For badge 1 the second object is turned on and the others off; empty references are skipped.
    for (std::size_t i = 0; i < _Platforms.size(); ++i)
        if (engine::GameObject* p = _Platforms[i].get())
            p->set_active(static_cast<int>(i) == badge);
}

// Only turns texts on, so all three sets have to start out hidden. Any code other than the two
// Chinese ones shows English.
void CenterRate::ShowTexts() {
    const std::string& code = SystemLanguageCode();
    SetAllActive(code == "zh" ? _Chinese : code == "zh-Hant" ? _ChineseTr : _English, true);
}

void CenterRate::AttachButtons() {
    if (engine::GameObject* ok = _OK.get())
        engine::TapListener::get(*ok).on_click.add(this, [this](engine::GameObject&) { OnOK(); });
    if (engine::GameObject* late = _Late.get())
        engine::TapListener::get(*late).on_click.add(this,
                                                     [this](engine::GameObject&) { OnLate(); });
}

void CenterRate::OnOK() {
    if (App::MgrConfig()._ExportType != ExportType::ApplePay) return OpenRateLink();
    // Outside links of the Apple edition open only behind the grown-ups' gate, one at a time.
    if (NumLockView::IsOpen()) return;
    // The gate may be answered after this panel is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<CenterRate> self(this);
    NumLockView::Open([self] {
        if (CenterRate* rate = self.get()) rate->OpenRateLink();
    });
}

// Answered comes last because it destroys the object.
void CenterRate::OpenRateLink() {
    engine::Host::instance().open_url(CenterRateUrl(App::MgrConfig()));
    Answered();
}

void CenterRate::OnLate() {
    Answered();
}

// Overwrites the count stored by on_start. From -7, ten starts read -7 to 2 and stay hidden, and
// the eleventh reads 3.
void CenterRate::Answered() {
    SetRateInterval(kAfterAnswer);
    engine::GameObject::destroy(&game_object());
}

ENGINE_COMPONENT(CenterRate) {
    t.field("_All", &CenterRate::_All);
    t.field("_OK", &CenterRate::_OK);
    t.field("_Late", &CenterRate::_Late);
    t.field("_Platforms", &CenterRate::_Platforms);
    t.field("_Chinese", &CenterRate::_Chinese);
    t.field("_ChineseTr", &CenterRate::_ChineseTr);
    t.field("_English", &CenterRate::_English);
    t.field("_Num", &CenterRate::_Num);
    t.field("_First", &CenterRate::_First);
}

}  // namespace dinosea
