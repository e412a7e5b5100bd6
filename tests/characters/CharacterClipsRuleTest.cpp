/*
 * Runs the engine's data check on small templates built in memory, each pairing a skeleton with a
 * controller, and looks at the fault messages that come back. Sound pairs must give no message,
 * and the others must give one that names the missing clip.
 */
#include <gtest/gtest.h>

#include "characters/CharacterClips.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataCheck.h"
#include "engine/testing/Harness.h"

using engine::testing::Harness;

namespace {

std::vector<std::string> faults_of(Harness& h, const nlohmann::json& tmpl) {
    std::vector<std::string> out;
    for (const auto& e : engine::DataCheck::check_template(h.engine(), tmpl, "test.json"))
        out.push_back(e.message);
    return out;
}

bool mentions(const std::vector<std::string>& faults, const std::string& part) {
    for (const auto& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// Every placeholder skeleton holds what its controller plays; a wrong skeleton or a misspelt
// variant in data is a fault that names the missing clip.
TEST(CharacterClipsRule, ASkeletonMustHoldEveryClipItsControllerAndItsVariantsName) {
    Harness h;
    struct Case {
        const char* controller;
        const char* skeleton;
        nlohmann::json fields;
        const char* missing;  // empty: sound
    };
    const Case cases[] = {
        {"DinSwimming", "DinoHero", nlohmann::json::object(), ""},
        {"SeaTurtleCtr", "SeaTurtle", nlohmann::json::object(), ""},
        {"SeaTurtleCtr", "DinoHero", nlohmann::json::object(), "ludi_pa"},
        {"DinSwimming", "DinoHero", {{"landLongAnimName", {"huxi_typo"}}}, "huxi_typo"},
        {"TurtleFllower", "SeaTurtle", {{"sceneIndex", 0}}, ""},
        {"TurtleFllower", "SeaTurtle", {{"sceneIndex", 2}}, "08_youyong"},
        {"TurtleFllower", "SeaTurtle", {{"swimClip", "youyong_typo"}}, "youyong_typo"},
    };
    // Cases that share controller and skeleton differ only in their fields: TurtleFllower on
    // SeaTurtle is sound with sceneIndex 0 but lacks "08_youyong" with sceneIndex 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controller) + " on " + c.skeleton);
        nlohmann::json tmpl = {
            {"name", "X"},
            {"components",
             {{{"type", "SkeletonAnimation"}, {"fields", {{"skeleton", c.skeleton}}}},
              {{"type", c.controller}, {"fields", c.fields}}}}};
        auto faults = faults_of(h, tmpl);
        if (std::string(c.missing).empty()) {
            // The streamed part is evaluated only when the check fails, so front() is never called
            // on an empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            // The clip is searched for with its quotes, so a longer name that merely contains it
            // does not count.
            EXPECT_TRUE(mentions(faults, std::string("\"") + c.missing + "\""));
        }
    }
}
