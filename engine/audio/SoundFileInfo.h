#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What a sound file holds, read from its headers without decoding it: enough to know a clip's
// length on every backend, the silent one included.
struct SoundFileInfo {
    std::int64_t frames = 0;  // samples per channel
    int sample_rate = 0;
    int channels = 0;

    double seconds() const {
        return sample_rate > 0 ? static_cast<double>(frames) / sample_rate : 0.0;
    }

    // WAV (integer or float PCM) or Ogg Vorbis, chosen by content. A damaged or unknown file,
    // or one that is not a regular file, gives nothing, with the reason in `error`.
    static std::optional<SoundFileInfo> read(const std::filesystem::path& path, std::string& error);
    static std::optional<SoundFileInfo> parse(const std::string& bytes, std::string& error);
    static std::optional<SoundFileInfo> from_wav(const std::string& bytes, std::string& error);
    static std::optional<SoundFileInfo> from_ogg(const std::string& bytes, std::string& error);
};

}  // namespace engine
