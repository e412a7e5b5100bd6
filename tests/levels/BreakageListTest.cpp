// Each deliberate fault of tests/levels/data/breakages/ must be noticed: applied alone to a copy
// of the assets, it makes the level's play-through fail (run as a child process on that copy),
// or the data checker report the changed file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/DataCheck.h"
#include "engine/testing/Harness.h"
#include "tests/levels/support/Breakage.h"

using level_test::Breakage;
using level_test::Breakages;

namespace {

// Reads the whole log and keeps its last `chars` characters; a log that cannot be opened gives an
// empty text.
std::string Tail(const std::filesystem::path& log, std::size_t chars) {
    std::ifstream in(log);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    return text.size() > chars ? text.substr(text.size() - chars) : text;
}

// The first failure of a test's output, with the lines that explain it.
std::string FirstFailure(const std::string& out) {
    // "Failure" is the word googletest prints at a failed check. Without it, "rror" finds both
    // "Error" and "error", and failing that the last 400 characters have to do.
    std::size_t at = out.find("Failure");
    if (at == std::string::npos) at = out.find("rror");
    if (at == std::string::npos) return out.substr(out.size() > 400 ? out.size() - 400 : 0);
    // Steps back to the start of the line, so that the file name before the word is kept; on the
    // first line there is no newline to find.
    std::size_t begin = out.rfind('\n', at);
    return out.substr(begin == std::string::npos ? 0 : begin + 1, 400);
}

// Runs the play-through of the breakage's level in a child process on the copy.
bool PlayThroughPasses(const Breakage& b, const std::filesystem::path& copy, std::string& out) {
    auto log = copy / "play.log";
    // The child is this same test program, with the variable set for it alone. The quotes keep the
    // shell from expanding wildcards in the filter. `play` must not match this suite, or the child
    // would start children of its own.
    std::string command = "DINOSEA_LEVEL_ASSETS='" + copy.string() + "' '" +
                          std::filesystem::read_symlink("/proc/self/exe").string() +
                          "' --gtest_filter='" + b.play + "' > '" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    out = Tail(log, 3000);
    // Zero means the child ran to a successful end; a crash counts as a failed play-through too.
    return status == 0;
}

// Checks only the files the breakage edits, on a harness that reads from the copy. The messages
// are appended to `out`, one to a line.
std::size_t DataFaults(const Breakage& b, const std::filesystem::path& copy, std::string& out) {
    engine::testing::Harness::Options o;
    o.assets_dir = copy;
    engine::testing::Harness h(o);
    std::size_t faults = 0;
    for (const auto& edit : b.edits) {
        std::string file = edit.value("file", std::string());
        std::ifstream in(copy / file);
        // With exceptions off, a file that does not parse becomes a discarded value and goes on to
        // the checker.
        auto data = nlohmann::json::parse(in, nullptr, false);
        // Finding the prefix at position 0 marks a scene, as in "Scenes/choice.json"; other files
        // are checked as templates.
        bool scene = file.rfind("Scenes/", 0) == 0;
        auto errors = scene ? engine::DataCheck::check_scene(h.engine(), data, file)
                            : engine::DataCheck::check_template(h.engine(), data, file);
        for (const auto& e : errors) out += e.text() + "\n";
        faults += errors.size();
    }
    return faults;
}

class BreakageList : public testing::TestWithParam<Breakage> {};

}  // namespace

TEST_P(BreakageList, IsNoticed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a long play: run in the default preset only";
#endif
    const Breakage& b = GetParam();
    ASSERT_TRUE(b.check == "data" || !b.play.empty()) << b.level << ": no \"play\" named";
    auto copy = Breakages::CopyAssets(b.level + "-" + b.name);
    auto error = Breakages::Apply(b, copy);
    ASSERT_FALSE(error) << b.name << " does not fit the data any more: " << *error;
    std::string out;
    if (b.check == "data") {
        EXPECT_GT(DataFaults(b, copy, out), 0u) << "the data checker passed " << b.name;
    } else {
        EXPECT_FALSE(PlayThroughPasses(b, copy, out))
            << b.play << " stayed green with " << b.name << ":\n"
            << out;
    }
    // After a failure the copy stays on disk, with play.log in it if the level was played.
    if (HasFailure()) return;
    std::printf("noticed by:\n%s\n", FirstFailure(out).c_str());
    std::filesystem::remove_all(copy);
}

INSTANTIATE_TEST_SUITE_P(Levels, BreakageList, testing::ValuesIn(Breakages::All()),
                         [](const testing::TestParamInfo<Breakage>& info) {
                             // Googletest accepts only letters, digits and underscores here, and
                             // each name once, so level and name must keep to that.
                             return info.param.level + "_" + info.param.name;
                         });
