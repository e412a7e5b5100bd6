#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sounds {

// Speaks a line of text with the espeak-ng program, for voice clips whose words matter more
// than their sound (the game's name on the title). The program gets the text from a file, never
// on a command line, so no text can become an option or a command.
class Speech {
  public:
    // Mono samples in -1..1 at `sample_rate`; nullopt with `error` set when the program is
    // missing, the voice name is not plain, or the program fails. Temporary files go in
    // `work_dir` and are removed.
    static std::optional<std::vector<float>> speak(const std::string& text,
                                                   const std::string& voice, int sample_rate,
                                                   const std::filesystem::path& work_dir,
                                                   std::string& error,
                                                   const std::string& program = "espeak-ng");

    // 16-bit PCM WAV bytes as mono samples (channels averaged); false when they are not one.
    static bool decode_wav(const std::vector<unsigned char>& bytes, std::vector<float>& samples,
                           int& sample_rate);
    static std::vector<float> resample(const std::vector<float>& samples, int from_rate,
                                       int to_rate);
};

}  // namespace sounds
