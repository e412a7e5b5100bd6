/*
 * Runs the whole splash as one routine: it plays each clip of a table and waits the time given
 * beside it, then drops the logo and asks for the next scene. The waits come from the table and
 * not from the clips, so they add up to 3.6 s whatever the sound does, and the load is requested
 * at about 4.1 s.
 */
#include "frontend/screens/SplashScreen.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"

namespace dinosea {

namespace {

struct JingleNote {
    const char* clip;
    float wait;
};

constexpr JingleNote kJingle[] = {{"tolvane_idea", 0.7f},
                                  {"tolvane_aha", 0.6f},
                                  {"tolvane_water", 0.5f},
                                  {"tolvane_new_brand", 1.5f},
                                  {"tolvane_end", 0.3f}};

constexpr float kDropDistance = 15;
constexpr float kDropSeconds = 0.5f;

}  // namespace

void SplashScreen::on_start() {
    start_routine(IE_Start());
}

engine::Routine SplashScreen::IE_Start() {
    for (const JingleNote& note : kJingle) {
        App::MgrAudio().Play(note.clip, false, 1, 1);
        co_await engine::wait_seconds(note.wait);
    }
    if (engine::GameObject* logo = _Tolv.get()) {
        engine::Vec3 to = logo->transform().position();
        to.y -= kDropDistance;
        engine::PositionTween::begin(*logo, kDropSeconds, to, true);
    }
    // Waits even when there is no logo, so the timing stays the same.
    co_await engine::wait_seconds(kDropSeconds);
    App::MgrLevel().Load("logo", 0.1f, LoadType::StreamFadeAsync);
}

ENGINE_COMPONENT(SplashScreen) {
    t.field("_Tolv", &SplashScreen::_Tolv);
}

}  // namespace dinosea
