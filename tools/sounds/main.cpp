// Makes a placeholder WAV for every clip of the sound manifest, so the game can be played and
// tested before the real sounds exist. A clip with a "text" (and a "voice", default "en") is
// that line spoken by espeak-ng; without the program it falls back to a tone with a warning.
// Usage: dinosea_sounds MANIFEST OUT_DIR [STAMP]
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/sounds/ClipSynth.h"
#include "tools/sounds/Speech.h"
#include "tools/sounds/WavWriter.h"

namespace {

// Clip names become file names; anything but plain name characters could leave the folder.
// Letters, digits, _ and -, and spaces inside the name: one of the game's clips is named with
// a space ("2_eddy_ loop"), which makes a safe file name all the same.
bool plain_name(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' '))
            return false;
    return true;
}

int fail(const std::string& text) {
    std::fprintf(stderr, "dinosea_sounds: %s\n", text.c_str());
    return 1;
}

// The spoken line padded with silence to the clip's length, or the kind's tone when it cannot
// be spoken.
std::vector<float> spoken_or_tone(const std::string& name, const std::string& kind, float seconds,
                                  const std::string& text, const std::string& voice,
                                  const std::filesystem::path& out_dir) {
    std::string error;
    auto speech =
        sounds::Speech::speak(text, voice, sounds::ClipSynth::kSampleRate, out_dir, error);
    if (!speech) {
        std::fprintf(stderr, "dinosea_sounds: warning: clip \"%s\" is a tone: %s\n", name.c_str(),
                     error.c_str());
        return sounds::ClipSynth::make(name, kind, seconds);
    }
    auto length = static_cast<std::size_t>(std::lround(seconds * sounds::ClipSynth::kSampleRate));
    if (speech->size() > length)
        std::fprintf(stderr, "dinosea_sounds: warning: clip \"%s\" is cut to %g seconds\n",
                     name.c_str(), seconds);
    speech->resize(length, 0.0f);
    return *speech;
}

int make_clip(const std::string& manifest, const std::string& name, const nlohmann::json& entry,
              const std::filesystem::path& out_dir) {
    if (!plain_name(name))
        return fail(manifest + ": clip name \"" + name +
                    "\" may hold only letters, digits, _, - and inner spaces");
    if (!entry.is_object() || !entry.contains("kind") || !entry["kind"].is_string() ||
        !entry.contains("seconds") || !entry["seconds"].is_number())
        return fail(manifest + ": clip \"" + name +
                    "\" needs a text \"kind\" and a number \"seconds\"");
    std::string kind = entry["kind"].get<std::string>();
    float seconds = entry["seconds"].get<float>();
    if (!sounds::ClipSynth::known_kind(kind))
        return fail(manifest + ": clip \"" + name + "\" has unknown kind \"" + kind + "\"");
    if (!(seconds > 0.0f && seconds <= 600.0f))
        return fail(manifest + ": clip \"" + name + "\" needs a length between 0 and 600 seconds");
    if (entry.contains("text") && !entry["text"].is_string())
        return fail(manifest + ": clip \"" + name + "\" needs its \"text\" as text");
    if (entry.contains("voice") && !entry["voice"].is_string())
        return fail(manifest + ": clip \"" + name + "\" needs its \"voice\" as text");
    auto samples = entry.contains("text")
                       ? spoken_or_tone(name, kind, seconds, entry["text"].get<std::string>(),
                                        entry.value("voice", std::string("en")), out_dir)
                       : sounds::ClipSynth::make(name, kind, seconds);
    std::string error;
    if (!sounds::WavWriter::write_if_changed(
            out_dir / (name + ".wav"),
            sounds::WavWriter::encode(samples, sounds::ClipSynth::kSampleRate), error))
        return fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: dinosea_sounds MANIFEST OUT_DIR [STAMP]");
    const std::string manifest = argv[1];
    const std::filesystem::path out_dir = argv[2];
    nlohmann::json data;
    try {
        std::ifstream in(manifest);
        if (!in) return fail("cannot read " + manifest);
        data = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        return fail(manifest + ": not valid JSON: " + e.what());
    }
    if (!data.is_object() || !data.contains("clips") || !data["clips"].is_object())
        return fail(manifest +
                    ": needs an object \"clips\" of name -> {kind, seconds[, text, voice]}");
    std::error_code ec;
    std::filesystem::create_directories(out_dir, ec);
    if (ec) return fail("cannot make " + out_dir.string() + ": " + ec.message());
    for (const auto& [name, entry] : data["clips"].items())
        if (int rc = make_clip(manifest, name, entry, out_dir)) return rc;
    if (argc > 3) std::ofstream(argv[3]) << data["clips"].size() << " clips\n";
    return 0;
}
