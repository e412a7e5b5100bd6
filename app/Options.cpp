/*
 * Turns the command line into one Options value and holds the usage text. parse_options fills in
 * the default folders, then walks the arguments once from left to right, so a repeated flag
 * overrides its earlier value while repeated taps add up. The converters for numbers and taps
 * throw std::invalid_argument with a message that names the flag. parse_options catches it and
 * stores the text in error, so a caller has to test error before it uses the other fields, which
 * may be only partly filled in.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/core/BuildPaths.h"

namespace dinosea {
namespace {

// The first variable that is set and not empty wins: XDG_DATA_HOME=/x gives /x/dinosea. An empty
// variable counts as unset, since joining onto it would give a path relative to the working
// directory.
std::filesystem::path default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "dinosea";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dinosea";
    return std::filesystem::temp_directory_path() / "dinosea";
}

std::filesystem::path default_assets_dir() {
    if (const char* env = std::getenv("DINOSEA_ASSETS"); env && *env) return env;
    return engine::source_assets_dir();
}

// The whole of `text` as a whole number of type N, or a clear error naming the flag.
template <class N>
N whole_number(const std::string& flag, const std::string& text) {
    N n{};
    // from_chars takes no leading space or plus sign, and a minus only for signed types, so --seed
    // -1 fails as not a whole number while --seed 4294967296 is out of range for 32 bits.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc::result_out_of_range)
        throw std::invalid_argument(flag + " is out of range");
    // from_chars succeeds on a leading number alone: for "12x" it reads 12 and stops at the x, so
    // only the comparison of end with the end of the text rejects it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument(flag + " needs a whole number, not \"" + text + "\"");
    return n;
}

float decimal_number(const std::string& flag, const std::string& text) {
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    // Empty text needs its own test: strtof then leaves end at the start, which is also the end of
    // the text. Infinity and NaN pass here, so the caller has to check the range.
    if (text.empty() || end != text.c_str() + text.size())
        throw std::invalid_argument(flag + " needs a number, not \"" + text + "\"");
    return f;
}

Options::Tap parse_tap(const std::string& flag, const std::string& text) {
    Options::Tap tap;
    char tail = 0;
    // tail catches anything after the frame number: "10,20,5" converts 3 items, "10,20,5x"
    // converts 4 and "10,20" only 2, so exactly 3 means a complete tap.
    if (std::sscanf(text.c_str(), "%f,%f,%ld%c", &tap.x, &tap.y, &tap.frame, &tail) != 3 ||
        tap.frame < 0)
        throw std::invalid_argument(flag + " needs X,Y,FRAME, not \"" + text + "\"");
    return tap;
}

}  // namespace

const char* usage() {
    return "usage: dinosea [options]\n"
           "  --headless         run without a window or sound device, as fast as possible\n"
           "  --scene NAME       start in scene NAME instead of the first scene\n"
           "  --frames N         run N frames, then quit (headless: N/60 s of game time)\n"
           "  --frame-time S     fixed frame time of a headless run in seconds (default 1/60)\n"
           "  --data-dir DIR     the user's data folder (preferences, saved tank)\n"
           "  --assets DIR       the packaged data folder\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --lang CODE        language instead of the system's (e.g. zh, en)\n"
           "  --screenshot FILE  write the last drawn frame to FILE (PNG)\n"
           "  --tap X,Y,FRAME    tap window pixel X,Y (from the bottom left) at frame FRAME\n"
           "  --log-level L      keep log messages from L up: info, warning, error or off\n"
           "  --help             show this text\n";
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    o.data_dir = default_data_dir();
    o.assets_dir = default_assets_dir();
    // Moves the caller's index onto the value, so the loop's own ++i then steps past it. The next
    // argument is taken whatever it looks like: "--scene --headless" names a scene "--headless".
    auto value = [&](std::size_t& i) -> std::string {
        if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
        return args[++i];
    };
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--headless")
                o.headless = true;
            else if (a == "--help" || a == "-h")
                o.help = true;
            else if (a == "--scene")
                o.scene = value(i);
            else if (a == "--frames") {
                auto text = value(i);
                // long would accept a minus sign, so it is refused here with a clearer message.
                // Zero is allowed and gives a run without frames.
                if (text.starts_with('-')) throw std::invalid_argument(a + " must not be negative");
                o.frames = whole_number<long>(a, text);
            } else if (a == "--frame-time") {
                o.frame_time = decimal_number(a, value(i));
                // Written as a negated test so that NaN is refused too, because every comparison
                // with NaN is false.
                if (!(o.frame_time > 0 && o.frame_time <= 1))
                    throw std::invalid_argument("--frame-time must be in (0, 1]");
            } else if (a == "--data-dir")
                o.data_dir = value(i);
            else if (a == "--assets")
                o.assets_dir = value(i);
            else if (a == "--seed")
                o.seed = whole_number<std::uint32_t>(a, value(i));
            else if (a == "--lang")
                o.lang = value(i);
            else if (a == "--screenshot")
                o.screenshot = value(i);
            else if (a == "--tap")
                o.taps.push_back(parse_tap(a, value(i)));
            else if (a == "--log-level") {
                if (!engine::parse_log_level(value(i), o.log_level))
                    throw std::invalid_argument("--log-level must be info, warning, error or off");
            } else
                throw std::invalid_argument("unknown option " + a);
        }
        // The error_code form returns false where the other would throw filesystem_error, which
        // the catch below does not handle. Help skips the check so that the usage text can be
        // shown without an assets folder.
        std::error_code ec;
        if (!o.help && !std::filesystem::is_directory(o.assets_dir, ec))
            throw std::invalid_argument("--assets: there is no folder " + o.assets_dir.string());
    } catch (const std::invalid_argument& e) {
        o.error = e.what();
    }
    return o;
}

}  // namespace dinosea
