#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/SoundFileInfo.h"

namespace engine {

// A sound by name: where its file is and how long it plays. Loaded once per run and shared.
class AudioClip {
  public:
    AudioClip(std::string name, std::filesystem::path path, SoundFileInfo info)
        : name_(std::move(name)), path_(std::move(path)), info_(info) {}

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    // Length in seconds.
    float length() const { return static_cast<float>(info_.seconds()); }
    std::int64_t samples() const { return info_.frames; }
    int frequency() const { return info_.sample_rate; }
    int channels() const { return info_.channels; }

    // Resources/Audios/NAME.ogg or .wav from the packaged data, else the build's placeholder;
    // null with a warning when there is neither. Cached for the run.
    static std::shared_ptr<const AudioClip> load(const std::string& name);

  private:
    std::string name_;
    std::filesystem::path path_;
    SoundFileInfo info_;
};

}  // namespace engine
