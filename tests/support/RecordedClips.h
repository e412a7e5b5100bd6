/*
 * Turns the event log of a recording audio backend into clip names and counts, both taken afresh
 * from the whole log at each call.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"

namespace test_support {

// The clips a headless run started, in order.
inline std::vector<std::string> clips_started(const engine::RecordingAudioBackend& audio) {
    std::vector<std::string> out;
    for (const auto& e : audio.events())
        if (e.kind == engine::AudioEventKind::Start) out.push_back(e.clip);
    return out;
}

// Matches the whole name, and gives 0 for a clip that never started.
inline std::size_t starts_of(const engine::RecordingAudioBackend& audio, const std::string& clip) {
    auto clips = clips_started(audio);
    return static_cast<std::size_t>(std::count(clips.begin(), clips.end(), clip));
}

}  // namespace test_support
