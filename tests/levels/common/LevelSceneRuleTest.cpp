/*
 * Runs engine::DataCheck over small JSON data built in memory and compares the fault messages it
 * returns. The scene cases start from one sound scene and take objects out of it, so a message can
 * be traced to the object that is gone. The file name passed along counts too: a gap that is a
 * fault in one scene is accepted in another.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataCheck.h"
#include "engine/testing/Harness.h"

using nlohmann::json;

namespace {

// The smallest creature-part scene the rule accepts: the hero's template names its head zone,
// so the waterline zone must be there too.
json level_scene() {
    return {
        {"objects",
         {{{"template", "Front/BackKey"}},
          {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
          {{"name", "waterColl"}},
          {{"template", "Prefabs/Characters/DinoHero"}, {"name", "Dino"}},
          {{"name", "UI Root"}, {"children", {{{"template", "Front/HomeButton"}}}}},
          {{"name", "Scene Analytics"}, {"components", {{{"type", "SceneAnalyticLog"}}}}}}}};
}

// Works on its own copy, so calls can be nested. Only the first object whose name or template
// matches goes; if nothing matches, the scene comes back whole.
json without(json scene, const std::string& name) {
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->value("name", std::string()) == name ||
            it->value("template", std::string()) == name) {
            // Erasing invalidates the iterator, so the loop must end here.
            objects.erase(it);
            break;
        }
    return scene;
}

// One message per line, so an empty string means the scene has no faults.
std::string faults_of(const json& scene, const std::string& file) {
    engine::testing::Harness h;
    std::string out;
    for (const auto& e : engine::DataCheck::check_scene(h.engine(), scene, file))
        out += e.message + "\n";
    return out;
}

}  // namespace

TEST(LevelSceneRule, ALevelSceneNamesWhatItLacks) {
    struct Case {
        const char* removed;  // empty: the whole scene
        const char* fault;    // empty: sound
    } cases[] = {
        {"", ""},
        {"Front/BackKey", "its back key"},
        {"UI Root", "its home button"},
        {"Scene Analytics", "its analytics"},
        {"Main Camera", "a camera tagged \"MainCamera\""},
        {"waterColl", "the waterline zone \"waterColl\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        // The empty case must not reach without(): the back key entry has no name, reads as "" and
        // would be erased.
        json scene = *c.removed ? without(level_scene(), c.removed) : level_scene();
        std::string faults = faults_of(scene, "Scenes/s_7exp.json");
        if (*c.fault == 0) {
            EXPECT_EQ(faults, "");
        } else {
            // Looks for a part of the text only, so further faults may stand beside the expected
            // one.
            EXPECT_NE(faults.find("a level scene needs " + std::string(c.fault)), std::string::npos)
                << faults;
        }
    }
}

TEST(LevelSceneRule, OnlyLevelScenesAndOnlyHeadZonesNeedThem) {
    json bare = without(without(level_scene(), "Front/BackKey"), "waterColl");
    EXPECT_EQ(faults_of(bare, "Scenes/credits.json"), "") << "not a level scene";
    json no_head = without(without(level_scene(), "Dino"), "waterColl");
    EXPECT_EQ(faults_of(no_head, "Scenes/s_7intro.json"), "")
        << "without a head zone nothing reads the waterline";
}

// A field the component sets itself at start is a fault wherever data writes it: the value
// would be silently lost.
TEST(LevelSceneRule, AFieldTheComponentSetsAtStartIsAFaultInData) {
    engine::testing::Harness h;
    json tmpl = {{"name", "Cam"},
                 {"components",
                  {{{"type", "CameraFollowTarget"}, {"fields", {{"initZ", -3}, {"factorX", 1}}}}}}};
    std::string faults;
    for (const auto& e : engine::DataCheck::check_template(h.engine(), tmpl, "t.json"))
        faults += e.object_path + ": " + e.message + "\n";
    // The whole text is compared, so factorX, written beside initZ, must raise no fault.
    EXPECT_EQ(faults,
              "Cam: CameraFollowTarget.initZ: the component sets this itself at start, so this "
              "value is never used\n");
}
