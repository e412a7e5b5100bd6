/*
 * Passes animation events on to the audio manager by clip name. The sprite is looked up once at
 * start, and the gated hooks ask it for visibility before they forward to the ungated ones or pick
 * a clip. An object without a sprite counts as not visible, so its gated hooks stay silent.
 */
#include "framework/behaviours/AE_Audio.h"

#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {

void AE_Audio::on_start() {
    m_Sprite = game_object().get_component<engine::SpriteRenderer>();
}

void AE_Audio::AE_DefaultPlayAudio(const std::string& audioName) {
    App::MgrAudio().Play(audioName, false, 1, 1);
}

void AE_Audio::AE_DefaultMultPlayAudio(const std::string& audioName) {
    App::MgrAudio().MultPlay(audioName, 1, 1);
}

void AE_Audio::AE_PlayAudio(const std::string& audioName) {
    if (Visible()) AE_DefaultPlayAudio(audioName);
}

void AE_Audio::AE_MultPlayAudio(const std::string& audioName) {
    if (Visible()) AE_DefaultMultPlayAudio(audioName);
}

void AE_Audio::AE_StopAudio(const std::string& audioName) {
    App::MgrAudio().Stop(audioName);
}

// Not gated by visibility; the loop is ended with AE_StopAudio and the same name.
void AE_Audio::AE_PlayLoopAudio(const std::string& audioName) {
    App::MgrAudio().Play(audioName, true, 1, 1);
}

// Doubled blanks give no empty names.
void AE_Audio::AE_PlayRandomAudio(const std::string& audioNames) {
    if (!Visible()) return;
    std::vector<std::string> names;
    std::istringstream words(audioNames);
    // Two blanks in a row yield an empty piece: "a  b" splits into "a", "" and "b", and two names
    // are kept. A name written twice stays in the list twice.
    for (std::string name; std::getline(words, name, ' ');)
        if (!name.empty()) names.push_back(name);
    // A blank or empty list leaves nothing to pick from.
    if (names.empty()) return;
    App::MgrAudio().MultPlay(engine::Random::global().pick(names), 1, 1);
}

ENGINE_COMPONENT(AE_Audio) {
    t.method("AE_DefaultPlayAudio", &AE_Audio::AE_DefaultPlayAudio);
    t.method("AE_DefaultMultPlayAudio", &AE_Audio::AE_DefaultMultPlayAudio);
    t.method("AE_PlayAudio", &AE_Audio::AE_PlayAudio);
    t.method("AE_MultPlayAudio", &AE_Audio::AE_MultPlayAudio);
    t.method("AE_StopAudio", &AE_Audio::AE_StopAudio);
    t.method("AE_PlayLoopAudio", &AE_Audio::AE_PlayLoopAudio);
    t.method("AE_PlayRandomAudio", &AE_Audio::AE_PlayRandomAudio);
}

}  // namespace dinosea
