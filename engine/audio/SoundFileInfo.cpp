/*
 * Reads channel count, sample rate and length from the headers of a WAV or Ogg Vorbis file held in
 * memory. The whole file is loaded first, then its opening tag picks the parser. The WAV path
 * walks chunks until it has seen both the format and the data, while the Ogg path takes the format
 * from the first page and the length from the last. Failures return nothing and leave the reason
 * in `error`.
 */
#include "engine/audio/SoundFileInfo.h"

#include <cstring>

#include "engine/core/DataFile.h"

namespace engine {
namespace {

// Reads `size` bytes lowest first by starting at the highest one and shifting it up. The bytes 44
// AC 00 00 (hex) give 0xAC44, which is 44100. The unsigned cast stops bytes above 127 from
// spreading their sign, and the caller must have checked that the range exists.
std::uint64_t read_le(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

bool has_tag(const std::string& bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + std::strlen(tag) && bytes.compare(at, std::strlen(tag), tag) == 0;
}

constexpr std::size_t kOggPageHeader = 27;

}  // namespace

std::optional<SoundFileInfo> SoundFileInfo::read(const std::filesystem::path& path,
                                                 std::string& error) {
    auto file = read_data_file(path);
    if (file.status != FileText::Status::Read) {
        error = file.status == FileText::Status::Missing ? "cannot read the file" : file.error;
        return std::nullopt;
    }
    return parse(file.text, error);
}

std::optional<SoundFileInfo> SoundFileInfo::parse(const std::string& bytes, std::string& error) {
    if (has_tag(bytes, 0, "RIFF")) return from_wav(bytes, error);
    if (has_tag(bytes, 0, "OggS")) return from_ogg(bytes, error);
    error = "neither a WAV nor an Ogg file";
    return std::nullopt;
}

std::optional<SoundFileInfo> SoundFileInfo::from_wav(const std::string& bytes, std::string& error) {
    if (!has_tag(bytes, 0, "RIFF") || !has_tag(bytes, 8, "WAVE")) {
        error = "not a WAV file";
        return std::nullopt;
    }
    SoundFileInfo info;
    int block_align = 0;
    // Chunks start after the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size.
    // Unknown ones are stepped over.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint64_t size = read_le(bytes, at + 4, 4);
        std::size_t body = at + 8;
        if (has_tag(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
            info.channels = static_cast<int>(read_le(bytes, body + 2, 2));
            info.sample_rate = static_cast<int>(read_le(bytes, body + 4, 4));
            block_align = static_cast<int>(read_le(bytes, body + 12, 2));
        } else if (has_tag(bytes, at, "data")) {
            // Data that comes before a usable format chunk cannot be turned into frames, so the
            // walk ends in the error below.
            if (block_align <= 0 || info.sample_rate <= 0) break;
            // A file cut short plays what it holds; the length follows the bytes present.
            std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - body);
            info.frames =
                static_cast<std::int64_t>(present / static_cast<std::uint64_t>(block_align));
            return info;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1.
        at = body + static_cast<std::size_t>(size) + (size & 1);
    }
    error = "a WAV file without a valid format and data chunk";
    return std::nullopt;
}

std::optional<SoundFileInfo> SoundFileInfo::from_ogg(const std::string& bytes, std::string& error) {
    // The first page carries the Vorbis identification header (channels, rate); the last page's
    // granule position is the number of samples per channel.
    if (!has_tag(bytes, 0, "OggS") || bytes.size() < kOggPageHeader) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    std::size_t segments = static_cast<unsigned char>(bytes[26]);
    // Byte 26 counts the entries of the segment table, which lies between the fixed header and the
    // first packet. With one segment the packet starts at byte 28.
    std::size_t packet = kOggPageHeader + segments;
    if (!has_tag(bytes, packet, "\x01vorbis") || bytes.size() < packet + 16) {
        error = "an Ogg file without a Vorbis stream";
        return std::nullopt;
    }
    SoundFileInfo info;
    info.channels = static_cast<unsigned char>(bytes[packet + 11]);
    info.sample_rate = static_cast<int>(read_le(bytes, packet + 12, 4));
    std::size_t last = bytes.rfind("OggS");
    if (info.channels <= 0 || info.sample_rate <= 0 || last == std::string::npos ||
        last + kOggPageHeader > bytes.size()) {
        error = "a damaged Ogg Vorbis header";
        return std::nullopt;
    }
    info.frames = static_cast<std::int64_t>(read_le(bytes, last + 6, 8));
    // A granule position of all one bits, read as -1, means that no packet ends on that page, so
    // the length becomes zero.
    if (info.frames < 0) info.frames = 0;
    return info;
}

}  // namespace engine
