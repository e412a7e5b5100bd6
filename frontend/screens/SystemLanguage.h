#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Locale.h"

namespace dinosea {

// The player's language code ("zh", "zh-Hant", "ja", ..., "en").
inline const std::string& SystemLanguageCode() {
    return engine::Engine::current().service<engine::Locale>().language().code;
}

// Chinese or Chinese (simplified): the screens that come in two languages show Chinese.
inline bool IsChineseSystem() {
    return SystemLanguageCode() == "zh";
}

}  // namespace dinosea
