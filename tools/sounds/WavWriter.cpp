/*
 * Builds a complete WAV image in memory and stores it only if it differs from the file on disk.
 * encode() does no file work, and write_if_changed() treats its bytes as opaque, so the comparison
 * covers the header as well as the samples.
 */
#include "tools/sounds/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace sounds {
namespace {

// Lowest byte first, as RIFF requires, whatever the machine's own byte order: 22050 becomes 0x22
// 0x56 0 0.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Reads exactly four characters, so shorter tags need padding, as in "fmt " with its space.
void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::encode(const std::vector<float>& samples, int sample_rate) {
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size: 100 samples make 200 data bytes, a
    // size of 236 and a file of 244.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // integer PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<std::uint32_t>(sample_rate));
    // Bytes per second: one channel of two bytes per sample.
    put_u32(out, static_cast<std::uint32_t>(sample_rate * 2));
    put_u16(out, 2);
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (float s : samples) {
        // Without the clamp a loud sample would wrap to the opposite sign in 16 bits. Full scale
        // maps to 32767 and -32767, and 0.25 to 8192.
        float clipped = std::clamp(s, -1.0f, 1.0f);
        put_u16(out, static_cast<std::uint16_t>(
                         static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

bool WavWriter::write_if_changed(const std::filesystem::path& path,
                                 const std::vector<std::uint8_t>& bytes, std::string& error) {
    {
        // A target that is missing or cannot be opened counts as changed. The inner scope closes
        // the reader before the file is replaced.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    // Written next to the target and renamed, so a build stopped midway leaves no half clip.
    std::filesystem::path temp = path;
    // Staying in the same folder keeps the rename within one file system, where it can replace the
    // target in one step.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Buffered data may fail only when it is flushed, so this must come before the stream is
        // tested.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace sounds
