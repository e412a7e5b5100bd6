/*
 * Polls the back key, leaving the response to subclasses.
 */
#include "framework/behaviours/BackKeyHandler.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace dinosea {

void BackKeyHandler::on_frame() {
    // Not edge-triggered: three held frames make three calls.
    if (engine::Engine::current().service<engine::Input>().back_held()) OnBackHeld();
}

}  // namespace dinosea
