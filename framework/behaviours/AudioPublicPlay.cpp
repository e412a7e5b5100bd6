/*
 * Starts and stops a looped clip as the object's visibility relay reports it entering or leaving
 * the screen.
 */
#include "framework/behaviours/AudioPublicPlay.h"

#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/behaviours/VisibleEvent.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {

void AudioPublicPlay::on_start() {
    VisibleEvent* relay = VisibleEvent::Get(&game_object());
    relay->Event_BecameVisible.Add(this, [this] {
        // A clip already playing is not started again. The name is read when the event fires, so a
        // later change to it counts.
        if (!App::MgrAudio().IsPlaying(name)) App::MgrAudio().Play(name, true, 1, 1);
    });
    relay->Event_BecameInvisible.Add(this, [this] {
        if (App::MgrAudio().IsPlaying(name)) App::MgrAudio().Stop(name);
    });
}

ENGINE_COMPONENT(AudioPublicPlay) {
    t.field("name", &AudioPublicPlay::name);
}

}  // namespace dinosea
