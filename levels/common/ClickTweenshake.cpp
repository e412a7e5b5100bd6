/*
 * On start it gives tap_lock the isClick flag and a callback that plays "common_click" and then
 * shakes the prop; tap_lock does the listening.
 */
#include "levels/common/ClickTweenshake.h"

#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "levels/common/TapLock.h"

namespace dinosea {

void ClickTweenshake::on_start() {
    tap_lock::Listen(*this, isClick, [this] {
        App::MgrAudio().Play("common_click", false, 1, 1);
        tap_lock::Shake(*this);
    });
}

ENGINE_COMPONENT(ClickTweenshake) {
    t.field("isClick", &ClickTweenshake::isClick);
}

}  // namespace dinosea
