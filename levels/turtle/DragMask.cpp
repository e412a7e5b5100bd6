/*
 * Runs one timed cycle per enabling: a 0.3 s fade in, a hold until 5 s have passed, a 1 s fade
 * out, then the object joins the turtle's printList and goes inactive.
 */
#include "levels/turtle/DragMask.h"

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/AlphaTween.h"

namespace dinosea {

void DragMask::on_start() {
    engine::GameObject* tagged = engine::GameObject::find_with_tag("Player");
    auto* turtle = tagged ? tagged->get_component<SeaTurtleCtr>() : nullptr;
    if (!turtle)
        engine::Log::warning("DragMask " + game_object().path() + ": no sea turtle to return to");
    player = engine::Ref<SeaTurtleCtr>(turtle);
}

void DragMask::on_enable() {
    start_routine(Show());
}

engine::Routine DragMask::Show() {
    auto& fade_in = engine::AlphaTween::begin(game_object(), 0.3f, 1);
    fade_in.from = 0;
    co_await engine::wait_seconds(5);
    engine::AlphaTween::begin(game_object(), 1, 0);
    co_await engine::wait_seconds(1);
    // The list gets the mark before it is switched off; without a turtle it is still switched off,
    // but no list receives it.
    if (auto* turtle = player.get())
        turtle->printList.push_back(engine::Ref<engine::GameObject>(&game_object()));
    game_object().set_active(false);
}

ENGINE_COMPONENT(DragMask) {
    t.field("player", &DragMask::player);
}

}  // namespace dinosea
