#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sounds {

// Writes 16-bit mono PCM as a RIFF/WAVE file. The file is only rewritten when its bytes change,
// so the build does not touch clips that are already up to date.
class WavWriter {
  public:
    static std::vector<std::uint8_t> encode(const std::vector<float>& samples, int sample_rate);
    // False with `error` set when the file cannot be written.
    static bool write_if_changed(const std::filesystem::path& path,
                                 const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace sounds
