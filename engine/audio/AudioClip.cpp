/*
 * Fetches clips through the current engine's audio system, so an engine must be running.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& name) {
    return Engine::current().service<AudioSystem>().clip(name);
}

}  // namespace engine
