/*
 * Reads the game's own source text and reports lines that break the layering, without compiling
 * anything. faults_in walks the layer folders under a root, asks allowed_for which prefixes a file
 * may include, and returns one message per offending line. The first test runs it over the real
 * source tree and expects silence. The second writes one small file at a time into a temporary
 * tree, which proves that the same scan still finds faults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The folders a source file may include from, by where it lives: dependencies point one way,
// down to the engine; levels may use characters, a level folder only itself and levels/common;
// the sandbox and the front end know neither characters nor levels.
std::vector<std::string> allowed_for(const std::string& file) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    auto starts = [&](const char* prefix) { return file.rfind(prefix, 0) == 0; };
    if (starts("engine/")) return {"engine/"};
    if (starts("framework/")) return {"engine/", "framework/"};
    if (starts("characters/")) return {"engine/", "framework/", "characters/"};
    if (starts("levels/")) {
        // The search starts at 7, just past "levels/". For "levels/turtle/Prop.cpp" it finds the
        // slash at 13 and keeps 14 characters, "levels/turtle/", with the slash, so that a folder
        // named "levels/turtle2/" does not match.
        std::string own = file.substr(0, file.find('/', 7) + 1);  // "levels/<name>/"
        return {"engine/", "framework/", "characters/", "levels/common/", own};
    }
    if (starts("sandbox/")) return {"engine/", "framework/", "sandbox/"};
    if (starts("frontend/")) return {"engine/", "framework/", "frontend/"};
    return {};
}

bool starts_with_any(const std::string& text, const std::vector<std::string>& prefixes) {
    for (const auto& p : prefixes)
        if (text.rfind(p, 0) == 0) return true;
    return false;
}

// Every include of the layers' sources that points where its folder may not reach, and every
// template lookup outside the framework (game code names templates in data or through
// MgrPrefab; the resource and engine lists behind it are the framework's own).
std::vector<std::string> faults_in(const fs::path& root) {
    // Only quoted includes match; system and library headers in angle brackets are not subject to
    // the layering.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex template_lookup(R"(templates\(\)\s*\.|Load<\s*engine::Template\s*>)");
    std::vector<std::string> out;
    for (const char* layer :
         {"engine", "framework", "characters", "levels", "sandbox", "frontend"}) {
        // The iterator below throws on a folder that does not exist, and the temporary trees of
        // the second test hold a single layer.
        if (!fs::is_directory(root / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // Forward slashes on every platform, as the prefixes in allowed_for are written with
            // them.
            std::string file = fs::relative(entry.path(), root).generic_string();
            std::vector<std::string> allowed = allowed_for(file);
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                std::string where = file + ":" + std::to_string(number);
                // A name without a slash is a neighbour in the same folder and passes without a
                // look at the allowed list.
                if (std::regex_search(line, m, include) &&
                    m[1].str().find('/') != std::string::npos &&
                    !starts_with_any(m[1].str(), allowed))
                    out.push_back(where + " includes \"" + m[1].str() + "\"");
                if (file.rfind("framework/", 0) != 0 && file.rfind("engine/", 0) != 0 &&
                    std::regex_search(line, template_lookup))
                    out.push_back(where + " looks a template up past MgrPrefab");
            }
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream s;
    for (const auto& l : lines) s << l << "\n";
    return s.str();
}

}  // namespace

TEST(Layering, NoIncludePointsUpALayerOrSidewaysBetweenGameFolders) {
    fs::path root = engine::testing::Harness::source_assets().parent_path();
    // Missing layers are skipped, so with a wrong root the scan would find nothing and the test
    // would pass without checking a line.
    ASSERT_TRUE(fs::is_directory(root / "levels")) << root;
    // Comparing text instead of a count makes a failure print each offending file and line.
    EXPECT_EQ(joined(faults_in(root)), "");
}

TEST(Layering, TheCheckCatchesEachKindOfWrongInclude) {
    struct Case {
        const char* file;
        const char* line;
        bool fault;
    } cases[] = {
        {"levels/turtle/Prop.cpp", "#include \"characters/SeaTurtleCtr.h\"", false},
        {"levels/turtle/Prop.cpp", "#include \"levels/common/LevelMath.h\"", false},
        {"levels/turtle/Prop.cpp", "#include \"levels/jellyfish/EatWorm.h\"", true},
        {"levels/turtle/Prop.cpp", "#include \"frontend/screens/Home.h\"", true},
        {"characters/Hero.cpp", "#include \"levels/common/LevelMath.h\"", true},
        {"framework/Thing.h", "#include \"characters/SteeredCharacter.h\"", true},
        {"sandbox/Tank.cpp", "#include \"frontend/dialogs/ConfirmView.h\"", true},
        {"engine/core/X.cpp", "#include \"framework/app/App.h\"", true},
        {"frontend/Panel.cpp", "auto t = engine.templates().find(\"Ad/AdView\", true);", true},
        {"framework/Thing.cpp", "auto t = engine.templates().find(\"App\", true);", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        engine::testing::TempFolder tree;
        tree.write(c.file, std::string("// a source\n") + c.line + "\n");
        // Exactly one fault is expected, so a line reported twice fails as well.
        EXPECT_EQ(faults_in(tree.path()).size(), c.fault ? 1u : 0u);
    }
}
