/*
 * Shows one privacy button out of nine, chosen by the system language code, and opens the matching
 * notice when it is tapped. ButtonFor picks the label on start and NoticeFor picks the panel
 * template on each tap; both take the code from SystemLanguageCode and fall back to English. Taps
 * pass through the isClick lock first.
 */
#include "frontend/screens/PrivacyButton.h"

#include <map>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/Detection.h"
#include "framework/behaviours/TapLock.h"
#include "framework/managers/MgrPrefab.h"
#include "framework/managers/MgrTool.h"
#include "frontend/screens/SystemLanguage.h"

namespace dinosea {

namespace {

const std::map<std::string, std::string> kNotices = {
    {"zh", "privacy_chinese"}, {"zh-Hant", "privacy_chinesetr"}, {"ja", "privacy_japanese"},
    {"ko", "privacy_korean"},  {"fr", "privacy_french"},         {"ru", "privacy_russian"},
    {"es", "privacy_spanish"}, {"de", "privacy_german"},
};

}  // namespace

// The code must match a key exactly: "zh-Hant" gives "privacy_chinesetr", while "pt" has no entry
// and gives "privacy_english".
std::string PrivacyButton::NoticeFor(const std::string& language_code) {
    auto it = kNotices.find(language_code);
    return it != kNotices.end() ? it->second : "privacy_english";
}

// Keep these codes in step with kNotices. A code added in only one place would pair a label in one
// language with a notice in another. The result refers to a member, so it lives no longer than
// this component.
engine::Ref<engine::GameObject>& PrivacyButton::ButtonFor(const std::string& code) {
    if (code == "zh") return _Chinese;
    if (code == "zh-Hant") return _ChineseTr;
    if (code == "ja") return _Japanese;
    if (code == "ko") return _Korean;
    if (code == "fr") return _French;
    if (code == "ru") return _Russian;
    if (code == "es") return _Spanish;
    if (code == "de") return _German;
    return _English;
}

void PrivacyButton::on_start() {
    engine::Ref<engine::GameObject> ok = _OK;
    Detection::DetectionDeviceModel([ok] {
        if (engine::GameObject* frame = ok.get())
            frame->transform().set_local_position({133.31f, -30, 0});
    });
    // Only the chosen button is switched on and the others are left untouched, so they should be
    // inactive in the scene. If the chosen Ref is empty, no button is shown or wired; there is no
    // second try with English.
    if (engine::GameObject* button = ButtonFor(SystemLanguageCode()).get()) {
        button->set_active(true);
        engine::TapListener::get(*button).on_click.add(this,
                                                       [this](engine::GameObject&) { OnClick(); });
    }
}

void PrivacyButton::OnClick() {
    // isClick starts out true, meaning open, the reverse of Home's m_PressLock.
    if (!tap_lock::TakeOpen(*this, isClick, kTapLock)) return;
    App::MgrPrefab().Create(game_object().parent(), NoticeFor(SystemLanguageCode()),
                            [](engine::GameObject* panel) {
                                if (panel) panel->transform().set_local_scale({1, 1, 1});
                            });
}

ENGINE_COMPONENT(PrivacyButton) {
    t.field("_OK", &PrivacyButton::_OK);
    t.field("_Chinese", &PrivacyButton::_Chinese);
    t.field("_ChineseTr", &PrivacyButton::_ChineseTr);
    t.field("_Korean", &PrivacyButton::_Korean);
    t.field("_Japanese", &PrivacyButton::_Japanese);
    t.field("_French", &PrivacyButton::_French);
    t.field("_Russian", &PrivacyButton::_Russian);
    t.field("_Spanish", &PrivacyButton::_Spanish);
    t.field("_German", &PrivacyButton::_German);
    t.field("_English", &PrivacyButton::_English);
    t.field("isClick", &PrivacyButton::isClick);
}

}  // namespace dinosea
