/*
 * Turns the bytes of a PNG or JPEG file into plain RGBA pixels under limits on file size, side
 * length, JPEG scans, memory and time. decode_image checks the raw bytes first, and only a file
 * that passes goes on to SDL_image. There BudgetedSource feeds the decoder and watches the clock
 * and the cancel flag, while SdlAllocationCap bounds the size of a single SDL allocation. SDL's
 * allocator is replaced for the whole process, but the cap in force and its mark of a refusal
 * belong to one thread, so decodes on several threads do not disturb each other.
 */
#include "engine/net/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/net/Url.h"

namespace engine {

namespace {

// Reads `count` bytes, most significant first: 01 02 gives 258. The caller checks that they lie
// within `b`. Without the cast to unsigned char, bytes from 0x80 up would be sign-extended and
// spoil the higher bits.
std::uint32_t big_endian(const std::string& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The IHDR chunk comes first in a PNG, so its type stands at byte 12, the width at 16 and the
// height at 20, which needs 24 bytes. The clamp to 1 << 30 keeps a claim such as 0xFFFFFFFF from
// turning negative as an int; it comes out as 1073741824.
std::optional<std::pair<int, int>> png_size(const std::string& b) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (b.size() < 24 || std::memcmp(b.data(), signature, 8) != 0 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return std::make_pair(
        static_cast<int>(std::min<std::uint32_t>(big_endian(b, 16, 4), 1u << 30)),
        static_cast<int>(std::min<std::uint32_t>(big_endian(b, 20, 4), 1u << 30)));
}

// Whether every chunk of a PNG lies within the bytes, up to its end chunk. The decoder reads a
// chunk that claims more than is there to its claimed end (up to 2 GB), which takes seconds.
bool png_chunks_fit(const std::string& b) {
    // Chunks start after the 8-byte signature. Each takes 12 bytes besides its data (length, type
    // and checksum), so an IHDR of 13 data bytes at 8 puts the next chunk at 33.
    std::size_t i = 8;
    while (i + 12 <= b.size()) {
        std::size_t length = big_endian(b, i, 4);
        // The loop condition keeps this subtraction from wrapping below zero. Comparing with what
        // is left, and not adding to `i` first, also rules out an overflow from a huge length.
        if (length > b.size() - i - 12) return false;
        if (b.compare(i + 4, 4, "IEND") == 0) return true;
        i += 12 + length;
    }
    // Running out of bytes before an IEND chunk counts as not fitting.
    return false;
}

// Frame headers use the markers C0 to CF, except C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic coding conditions).
bool is_start_of_frame(unsigned char m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the segments after the two-byte start marker until a frame header gives the size; no coded
// picture data is read.
std::optional<std::pair<int, int>> jpeg_size(const std::string& b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return std::nullopt;
        unsigned char marker = static_cast<unsigned char>(b[i + 1]);
        // A marker may be preceded by any number of 0xFF fill bytes, so step one byte and look
        // again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        std::size_t length = big_endian(b, i + 2, 2);
        // From the marker on, a frame header holds 2 bytes of marker, 2 of length, 1 of precision,
        // then the height at i + 5 and the width at i + 7. The pair is returned width first, so
        // the two are read in reverse order.
        if (is_start_of_frame(marker)) {
            if (i + 9 > b.size()) return std::nullopt;
            return std::make_pair(static_cast<int>(big_endian(b, i + 7, 2)),
                                  static_cast<int>(big_endian(b, i + 5, 2)));
        }
        // The length counts its own two bytes, so anything below 2 is malformed.
        if (length < 2) return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

// How many scans a JPEG holds: its start-of-scan markers, found by walking the segments and
// the coded data between them (where a 0xFF byte is followed by 0 or a restart marker).
int jpeg_scan_count(const std::string& b) {
    int scans = 0;
    std::size_t i = 2;
    while (i + 2 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return scans;
        unsigned char marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // The end marker stops the count; bytes after it are not looked at.
        if (marker == 0xD9) return scans;
        // Restart markers and 0x01 stand alone, with no length after them.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (i + 4 > b.size()) return scans;
        // Skips the marker and its segment. For a start of scan of length 12 at 600 this lands on
        // 614, the first byte of coded data. A length of 0 still moves on by 2, so the walk ends.
        i += 2 + big_endian(b, i + 2, 2);
        if (marker != 0xDA) continue;
        ++scans;
        // Stops on the 0xFF of the next real marker and leaves it to the outer loop, which also
        // handles fill bytes there.
        while (i + 1 < b.size()) {
            unsigned char next = static_cast<unsigned char>(b[i + 1]);
            if (static_cast<unsigned char>(b[i]) == 0xFF && next != 0 &&
                !(next >= 0xD0 && next <= 0xD7))
                break;
            ++i;
        }
    }
    return scans;
}

// The file as the decoder reads it, bit by bit: once the time is up or the decode is
// cancelled, it reads as ended, so the decoder stops soon after.
class BudgetedSource {
  public:
    // The time starts to run here, not at the first read. `bytes` and `cancel` are only referred
    // to, so both must outlive this object.
    BudgetedSource(const std::string& bytes, float seconds, const std::atomic<bool>* cancel)
        : bytes_(bytes),
          deadline_(std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<float>(seconds))),
          cancel_(cancel) {}
    BudgetedSource(const BudgetedSource&) = delete;
    BudgetedSource& operator=(const BudgetedSource&) = delete;

    // An SDL stream over the bytes; it frees itself when the decoder closes it.
    SDL_RWops* open() {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        // The stream points back to this object, so it must be closed before the object goes.
        rw->hidden.unknown.data1 = this;
        rw->size = [](SDL_RWops* r) -> Sint64 {
            return static_cast<Sint64>(self(r).bytes_.size());
        };
        rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) {
            return self(r).seek(offset, whence);
        };
        rw->read = [](SDL_RWops* r, void* out, std::size_t size, std::size_t count) {
            return self(r).read(out, size, count);
        };
        rw->write = [](SDL_RWops*, const void*, std::size_t, std::size_t) -> std::size_t {
            return 0;
        };
        rw->close = [](SDL_RWops* r) {
            SDL_FreeRW(r);
            return 0;
        };
        return rw;
    }
    bool out_of_time() const { return out_of_time_; }
    bool cancelled() const { return cancelled_; }

  private:
    static BudgetedSource& self(SDL_RWops* r) {
        return *static_cast<BudgetedSource*>(r->hidden.unknown.data1);
    }
    Sint64 seek(Sint64 offset, int whence) {
        Sint64 base = whence == RW_SEEK_CUR   ? static_cast<Sint64>(at_)
                      : whence == RW_SEEK_END ? static_cast<Sint64>(bytes_.size())
                                              : 0;
        Sint64 to = base + offset;
        // A seek outside the file fails and leaves the position alone. So `at_` never exceeds the
        // size, which the subtraction in read relies on.
        if (to < 0 || to > static_cast<Sint64>(bytes_.size())) return -1;
        at_ = static_cast<std::size_t>(to);
        return to;
    }
    std::size_t read(void* out, std::size_t size, std::size_t count) {
        // Both marks stay set once raised, so later reads give nothing either, and decode_image
        // can ask afterwards why the decoder stopped.
        if (cancel_ && cancel_->load()) cancelled_ = true;
        if (std::chrono::steady_clock::now() > deadline_) out_of_time_ = true;
        if (size == 0 || cancelled_ || out_of_time_) return 0;
        // Bytes asked for loosely come in small helpings, so the clock is looked at often
        // even where a few bytes keep the decoder busy for long.
        if (size == 1) count = std::min<std::size_t>(count, kHelping);
        // Only whole items are handed out, as SDL counts them: with 30 bytes left, 10 items of 4
        // bytes give 7, and the last 2 bytes stay unread.
        std::size_t whole = std::min(count, (bytes_.size() - at_) / size);
        std::memcpy(out, bytes_.data() + at_, whole * size);
        at_ += whole * size;
        return whole;
    }

    static constexpr std::size_t kHelping = 256;
    const std::string& bytes_;
    std::size_t at_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    const std::atomic<bool>* cancel_;
    bool out_of_time_ = false;
    bool cancelled_ = false;
};

// While one lives, SDL allocations on this thread larger than `max_bytes` fail, so a decoder
// that makes a bigger picture than its header claimed gives up before making any pixels. The
// wrapping functions pass everything else to the allocator SDL had, so memory from before and
// after is freed alike.
class SdlAllocationCap {
  public:
    // The allocator is wrapped before the cap is set, and the mark left by an earlier decode on
    // this thread is cleared. Caps do not nest, since the destructor sets the cap to 0 and not to
    // the value before.
    explicit SdlAllocationCap(std::size_t max_bytes) {
        install();
        cap = max_bytes;
        refused = false;
    }
    static void install() {
        static std::once_flag once;
        std::call_once(once, [] {
            // The original functions must be saved before the wrappers go in, as the wrappers call
            // them. Once only: a second run would save the wrappers as their own base and recurse
            // without end.
            SDL_GetMemoryFunctions(&base_malloc, &base_calloc, &base_realloc, &base_free);
            SDL_SetMemoryFunctions(capped_malloc, capped_calloc, capped_realloc, base_free);
        });
    }
    ~SdlAllocationCap() { cap = 0; }
    SdlAllocationCap(const SdlAllocationCap&) = delete;
    SdlAllocationCap& operator=(const SdlAllocationCap&) = delete;
    bool refused_any() const { return refused; }

  private:
    static bool over(std::size_t bytes) {
        // A cap of 0 means no limit, which is the state of a thread outside any decode.
        if (cap == 0 || bytes <= cap) return false;
        refused = true;
        return true;
    }
    static void* capped_malloc(std::size_t n) { return over(n) ? nullptr : base_malloc(n); }
    static void* capped_calloc(std::size_t count, std::size_t n) {
        // The division finds a product that would overflow before it is multiplied, so it cannot
        // wrap to a small number and slip under the cap. Such a request is refused even without a
        // cap.
        return count != 0 && (n > SIZE_MAX / count || over(count * n)) ? nullptr
                                                                       : base_calloc(count, n);
    }
    static void* capped_realloc(void* p, std::size_t n) {
        return over(n) ? nullptr : base_realloc(p, n);
    }

    static inline SDL_malloc_func base_malloc = nullptr;
    static inline SDL_calloc_func base_calloc = nullptr;
    static inline SDL_realloc_func base_realloc = nullptr;
    static inline SDL_free_func base_free = nullptr;
    static inline thread_local std::size_t cap = 0;
    static inline thread_local bool refused = false;
};

std::string over_limit(int w, int h) {
    return "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is over the limit";
}

}  // namespace

std::optional<std::pair<int, int>> image_header_size(const std::string& bytes) {
    if (auto s = png_size(bytes)) return s;
    return jpeg_size(bytes);
}

void prepare_image_decoding() {
    // The allocator is wrapped here, before the image libraries are set up and before any decode
    // runs. Later calls do nothing.
    SdlAllocationCap::install();
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::optional<DecodedImage> decode_image(const std::string& bytes, const ImageLimits& limits,
                                         std::string& error, const std::atomic<bool>* cancel) {
    if (bytes.size() > limits.max_bytes) {
        error = "image of " + std::to_string(bytes.size()) + " bytes is over the limit";
        return std::nullopt;
    }
    bool png = png_size(bytes).has_value();
    auto size = png ? png_size(bytes) : jpeg_size(bytes);
    if (!size) {
        error = "not a PNG or JPEG image";
        return std::nullopt;
    }
    // Checked before any pixel memory is asked for. A picture of exactly max_side passes; a side
    // of 0 is refused with the same message.
    if (size->first <= 0 || size->second <= 0 || size->first > limits.max_side ||
        size->second > limits.max_side) {
        error = over_limit(size->first, size->second);
        return std::nullopt;
    }
    if (png && !png_chunks_fit(bytes)) {
        error = "damaged PNG: a chunk runs past the end of the file";
        return std::nullopt;
    }
    if (int scans = png ? 1 : jpeg_scan_count(bytes); scans > limits.max_jpeg_scans) {
        error = "JPEG of " + std::to_string(scans) + " scans is over the limit of " +
                std::to_string(limits.max_jpeg_scans);
        return std::nullopt;
    }
    // The header is only a claim: the decoder of that one format works under a cap on the
    // pixels it may make, and the picture it made is checked again.
    const std::size_t side = static_cast<std::size_t>(limits.max_side);
    SDL_Surface* rgba = nullptr;
    bool refused = false;
    BudgetedSource budgeted(bytes, limits.max_seconds, cancel);
    {
        // Four bytes a pixel for the largest square allowed, plus 4096: a max_side of 2048 gives
        // 16781312 bytes. The cap holds for each allocation, not for their sum, and ends with this
        // block.
        SdlAllocationCap cap(side * side * 4 + 4096);
        SDL_RWops* source = budgeted.open();
        SDL_Surface* loaded = !source ? nullptr
                              : png   ? IMG_LoadPNG_RW(source)
                                      : IMG_LoadJPG_RW(source);
        // The IMG_Load calls leave the stream open, so it is closed here whether or not they gave
        // a picture.
        if (source) SDL_RWclose(source);
        // A decoder may still return a picture when its input ends early, with the rest of it
        // missing, so a surface made after a stop is dropped.
        if (loaded && (budgeted.out_of_time() || budgeted.cancelled())) {
            SDL_FreeSurface(loaded);
            loaded = nullptr;
        }
        if (loaded && (loaded->w > limits.max_side || loaded->h > limits.max_side)) {
            error = over_limit(loaded->w, loaded->h);
            SDL_FreeSurface(loaded);
            return std::nullopt;
        }
        // The conversion runs under the cap too, and its failure is reported like a failed load.
        rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        refused = cap.refused_any();
    }
    if (!rgba) {
        // The most telling cause comes first: a cancelled or late decode also looks like a broken
        // file to the library, so its own message is used last.
        error = budgeted.cancelled() ? std::string("image decoding was cancelled")
                : budgeted.out_of_time()
                    ? "image took longer than " + decimal_text(limits.max_seconds) +
                          " s to decode and is dropped"
                : refused ? "image decodes larger than its header says and is over the limit"
                          : std::string("image cannot be decoded: ") + IMG_GetError();
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface may pad its rows: `pitch` is the distance between rows
    // there, while the result has exactly w * 4 bytes a row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
