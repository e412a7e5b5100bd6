/*
 * Gets spoken samples by running an external program and reading back the WAV it writes. speak()
 * checks its input, passes the text through a temporary file, waits for the program, removes both
 * files, then decodes and resamples the result. The decoder and resampler use no files or shared
 * state, so they also work on their own.
 */
#include "tools/sounds/Speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

extern char** environ;

namespace sounds {

namespace {

constexpr std::size_t kLongestText = 1000;
// Slower than the program's default, for children.
constexpr const char* kWordsPerMinute = "140";

// The voice is passed as a command-line argument, so it is limited to 40 name characters. The cast
// to unsigned char matters because isalnum is undefined for negative values.
bool plain_voice(const std::string& voice) {
    if (voice.empty() || voice.size() > 40) return false;
    for (char c : voice)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '_'))
            return false;
    return true;
}

// Builds the value from the highest byte down: 0x22 0x56 gives 0x5622, which is 22050. Nothing is
// bounds-checked here, so the caller must know that the bytes exist.
std::uint32_t read_le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Runs the program with its output thrown away; its exit status, or -1 when it cannot start.
int run_quietly(const std::vector<std::string>& args) {
    // These pointers borrow the strings in `args`, which must stay unchanged until the spawn call
    // returns. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Searches PATH and starts the program directly, with no shell to interpret the arguments.
    // Failure is reported through the return value.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    // Waiting reaps the child and ensures that it has finished writing before the caller opens the
    // WAV.
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::vector<float>> Speech::speak(const std::string& text, const std::string& voice,
                                                int sample_rate,
                                                const std::filesystem::path& work_dir,
                                                std::string& error, const std::string& program) {
    // Both checks come before any file is made, so a refused call leaves nothing to remove.
    if (!plain_voice(voice)) {
        error = "voice \"" + voice + "\" may hold only letters, digits, -, + and _";
        return std::nullopt;
    }
    if (text.empty() || text.size() > kLongestText) {
        error = "the text must be 1.." + std::to_string(kLongestText) + " bytes";
        return std::nullopt;
    }
    // The process id keeps parallel processes apart in a shared folder. Calls within one process
    // reuse the same names, so they must not overlap in one folder.
    std::string stem = ".speech-" + std::to_string(::getpid());
    auto text_path = work_dir / (stem + ".txt");
    auto wav_path = work_dir / (stem + ".wav");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(text_path, std::ios::binary) << text;
    int status = run_quietly({program, "-v", voice, "-s", kWordsPerMinute, "-w", wav_path.string(),
                              "-f", text_path.string()});
    // If the program wrote no file, this simply yields no bytes; the status is examined after the
    // cleanup.
    std::ifstream in(wav_path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    // Removal comes before the result is judged, so the failure returns below leave no files
    // either. The error_code form keeps a missing file from throwing.
    std::filesystem::remove(text_path, ec);
    std::filesystem::remove(wav_path, ec);
    if (status != 0) {
        error = status < 0 ? program + " is not installed" : program + " failed";
        return std::nullopt;
    }
    std::vector<float> samples;
    int rate = 0;
    if (!decode_wav(bytes, samples, rate) || samples.empty()) {
        error = program + " wrote no sound";
        return std::nullopt;
    }
    return resample(samples, rate, sample_rate);
}

// Walks the RIFF chunks, skipping unknown ones, until the first "data" chunk. On failure
// `sample_rate` may already have been changed, so callers should use the outputs only after true.
bool Speech::decode_wav(const std::vector<unsigned char>& b, std::vector<float>& samples,
                        int& sample_rate) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return false;
    int channels = 0, bits = 0;
    // A chunk needs 8 bytes for its id and size, and each pass advances by at least that much, so
    // the walk ends on any input.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        std::size_t size = read_le(b, at + 4, 4);
        std::size_t body = at + 8;
        // A streamed file may leave the size open; take what is there.
        size = std::min(size, b.size() - body);
        if (id == "fmt " && size >= 16) {
            if (read_le(b, body, 2) != 1) return false;  // PCM only
            channels = static_cast<int>(read_le(b, body + 2, 2));
            sample_rate = static_cast<int>(read_le(b, body + 4, 4));
            bits = static_cast<int>(read_le(b, body + 14, 2));
        } else if (id == "data") {
            // Channels and bits are still 0 if no format chunk came first, so such a file is
            // refused here.
            if (channels <= 0 || bits != 16 || sample_rate <= 0) return false;
            std::size_t frame = static_cast<std::size_t>(channels) * 2;
            samples.clear();
            // A frame holds one sample per channel, 4 bytes for stereo. An incomplete frame at the
            // end is dropped.
            for (std::size_t f = body; f + frame <= body + size; f += frame) {
                float sum = 0;
                // The cast to int16_t restores the sign: 0xFFFF becomes -1, not 65535. Stereo
                // values 16384 and 0 become 0.5 and 0, which average to 0.25.
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(
                               read_le(b, f + static_cast<std::size_t>(c) * 2, 2)) /
                           32768.0f;
                samples.push_back(sum / static_cast<float>(channels));
            }
            return true;
        }
        // Chunks start on even offsets, so an odd size is followed by one padding byte: a 5-byte
        // body advances by 6.
        at = body + size + (size & 1);
    }
    return false;
}

// Linear interpolation between neighbouring samples. Equal or non-positive rates and empty input
// return the samples unchanged.
std::vector<float> Speech::resample(const std::vector<float>& samples, int from_rate, int to_rate) {
    if (from_rate == to_rate || samples.empty() || from_rate <= 0 || to_rate <= 0) return samples;
    auto count = static_cast<std::size_t>(
        std::lround(static_cast<double>(samples.size()) * to_rate / from_rate));
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each position is computed from i rather than accumulated, so rounding errors do not
        // build up over a long clip.
        double at = static_cast<double>(i) * from_rate / to_rate;
        auto lo = static_cast<std::size_t>(at);
        // Past the last sample both neighbours are the same one, so its value is held. With 100
        // samples doubled to 200, output 199 falls at 99.5 and repeats sample 99.
        std::size_t hi = std::min(lo + 1, samples.size() - 1);
        lo = std::min(lo, samples.size() - 1);
        float t = static_cast<float>(at - static_cast<double>(lo));
        out[i] = samples[lo] + (samples[hi] - samples[lo]) * t;
    }
    return out;
}

}  // namespace sounds
