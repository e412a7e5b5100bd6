/*
 * Checks that scene JSON naming a skeleton or clip that does not exist is reported with the
 * object's path. Each case's fields are spliced into a scene with a Dino under a Box, faults_of
 * turns the checker's findings into lines of text, and the test looks for the expected one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataCheck.h"
#include "engine/testing/Harness.h"
#include "support/DemoScene.h"

namespace {

std::string faults_of(const char* scene) {
    // A fresh engine per call keeps one case's findings out of the next.
    engine::testing::Harness h(test_support::demo_options());
    std::string out;
    for (const auto& e :
         engine::DataCheck::check_scene(h.engine(), nlohmann::json::parse(scene), "s.json"))
        out += e.object_path + ": " + e.message + "\n";
    return out;
}

TEST(SkeletonDataRule, NamesOfSkeletonsAndClipsMustExist) {
    struct Case {
        const char* fields;
        const char* expected;  // empty: no fault
    } cases[] = {
        {R"({"skeleton": "DemoDino", "animation": "walk"})", ""},
        {R"({"skeleton": "DemoDino"})", ""},
        {R"({"skeleton": "DemoDino", "animation": "wlak"})",
         "Box/Dino: SkeletonAnimation.animation: no animation \"wlak\" in skeleton \"DemoDino\""},
        {R"({"skeleton": "NoSuchDino"})",
         "Box/Dino: SkeletonAnimation.skeleton: no sound skeleton"},
    };
    for (const Case& c : cases) {
        std::string scene =
            std::string(R"({"objects": [{"name": "Box", "children": [{"name": "Dino",
            "components": [{"type": "SkeletonAnimation", "fields": )") +
            c.fields + "}]}]}]}";
        std::string faults = faults_of(scene.c_str());
        // Sound cases must give no text at all; faulty ones are matched by substring, since other
        // lines may surround the expected one.
        if (*c.expected == 0)
            EXPECT_EQ(faults, "") << c.fields;
        else
            EXPECT_NE(faults.find(c.expected), std::string::npos) << c.fields << " gave " << faults;
    }
}

}  // namespace
