/*
 * Answers a tap on the prop with a click sound and a shake, leaving it to tap_lock::Listen, given
 * isClick and kPropTime, to decide when a tap gets through.
 */
#include "levels/common/ClickTweenshake.h"

#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/behaviours/TapLock.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

void ClickTweenshake::on_start() {
    tap_lock::Listen(*this, isClick, tap_lock::kPropTime, [this] {
        App::MgrAudio().Play("common_click", false, 1, 1);
        App::MgrTool().TweenShake(&game_object(), 0);
    });
}

ENGINE_COMPONENT(ClickTweenshake) {
    t.field("isClick", &ClickTweenshake::isClick);
}

}  // namespace dinosea
