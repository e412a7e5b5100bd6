/*
 * Checks loading scenes and templates from data files, the errors for bad data, and what survives
 * a scene change. Tests with files write them to a data folder first, then build a harness from
 * its options and load by name; others hand scene data straight to the harness. Results are read
 * from live objects, the log and the recorder's journal. In the fault tests, a bad object must not
 * stop its scene, while a file that cannot be parsed must leave the current scene in place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "HookRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/Harness.h"
#include "support/DataFolder.h"

using engine::GameObject;
using engine::Ref;
using engine::testing::Harness;
using nlohmann::json;
using test_support::DataFolder;
using test_support::HookRecorder;

namespace {

// A component with one field of each kind the data format knows.
class Linked : public engine::Component {
  public:
    float speed = 0;
    int count = 0;
    std::string clip;
    engine::Vec3 where;
    // In data this is a path to an object; the component reference below also names the component
    // type.
    Ref<GameObject> target;
    Ref<HookRecorder> recorder;
    std::vector<std::string> names;
    engine::Prefab prefab;
};

}  // namespace

// These names are the keys under "fields" in the data and the ones that error messages use, as in
// "Linked.speed".
ENGINE_COMPONENT(Linked) {
    t.field("speed", &Linked::speed);
    t.field("count", &Linked::count);
    t.field("clip", &Linked::clip);
    t.field("where", &Linked::where);
    t.field("target", &Linked::target);
    t.field("recorder", &Linked::recorder);
    t.field("names", &Linked::names);
    t.field("prefab", &Linked::prefab);
}

namespace {

// Builds one object entry in the scene format. Components and children default to empty arrays,
// not null, so the keys always hold lists.
json object(const std::string& name, json components = json::array(),
            json children = json::array()) {
    return {{"name", name}, {"components", components}, {"children", children}};
}

}  // namespace

TEST(Scenes, FieldsAndReferencesAreReadFromData) {
    DataFolder data;
    // The reference to "Inner" is written relative to the template, which has no scene around it
    // when the file is read.
    data.write(
        "Resources/Prefabs/Bubble.json",
        {{"name", "Bubble"},
         {"components", {{{"type", "Linked"}, {"fields", {{"target", {{"ref", "Inner"}}}}}}}},
         {"children", {object("Inner")}}});
    // The camera comes before the hero that points to it. The template is named by its path under
    // Resources, without the extension.
    data.write(
        "Scenes/main.json",
        {{"objects",
          {object("Camera", {{{"type", "HookRecorder"}}}),
           object("Hero", {{{"type", "Linked"},
                            {"fields",
                             {{"speed", 2.5},
                              {"count", 3},
                              {"clip", "bgm"},
                              {"where", {1, 2, 3}},
                              {"target", {{"ref", "Camera"}}},
                              {"recorder", {{"ref", "Camera"}, {"component", "HookRecorder"}}},
                              {"names", {"a", "b"}},
                              {"prefab", {{"template", "Prefabs/Bubble"}}}}}}})}}});
    // Comes after the writes, so both files are in place when the harness starts using the folder.
    Harness h(data.options());
    ASSERT_TRUE(h.load_scene("main"));
    auto* linked = GameObject::find("Hero")->get_component<Linked>();
    ASSERT_NE(linked, nullptr);
    EXPECT_FLOAT_EQ(linked->speed, 2.5f);
    EXPECT_EQ(linked->count, 3);
    EXPECT_EQ(linked->clip, "bgm");
    EXPECT_EQ(linked->where, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(linked->target.get(), GameObject::find("Camera"));
    // The data names both object and component type, so the reference resolves to the component
    // itself, not its object.
    EXPECT_EQ(linked->recorder.get(), GameObject::find("Camera")->get_component<HookRecorder>());
    EXPECT_EQ(linked->names, (std::vector<std::string>{"a", "b"}));

    // References inside a template point into each copy.
    GameObject* one = linked->prefab.instantiate();
    GameObject* two = linked->prefab.instantiate();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->get_component<Linked>()->target.get(), one->find_child("Inner"));
    EXPECT_EQ(two->get_component<Linked>()->target.get(), two->find_child("Inner"));
    // Loading can succeed and still log faults, so a clean log is checked separately.
    EXPECT_EQ(h.count_logged(engine::LogKind::Error), 0u);
}

// Each case puts one fault into a component and expects one error, while the rest of the scene
// still loads.
TEST(Scenes, DataFaultsNameTheFileAndTheObject) {
    struct Case {
        const char* what;
        json components;
        // Only a part of the message is compared; the file and object prefix is the same for all
        // cases and checked on its own.
        const char* message_part;
    };
    // The range cases are valid JSON numbers that do not fit the field: 1e39 exceeds the largest
    // float, about 3.4e38, and 99999999999 exceeds a 32-bit int.
    const Case cases[] = {
        {"unknown type", {{{"type", "NoSuchThing"}}}, "unknown component type \"NoSuchThing\""},
        {"unknown field",
         {{{"type", "Linked"}, {"fields", {{"sped", 1}}}}},
         "unknown field \"sped\""},
        {"wrong type",
         {{{"type", "Linked"}, {"fields", {{"speed", "fast"}}}}},
         "Linked.speed: expected float, got text"},
        {"int given a fraction",
         {{{"type", "Linked"}, {"fields", {{"count", 1.5}}}}},
         "Linked.count: expected int"},
        {"float too large",
         {{{"type", "Linked"}, {"fields", {{"speed", 1e39}}}}},
         "Linked.speed: expected a number in range"},
        {"int too large",
         {{{"type", "Linked"}, {"fields", {{"count", 99999999999}}}}},
         "Linked.count: expected a number in range"},
        {"vector too large",
         {{{"type", "Linked"}, {"fields", {{"where", {0, -1e300, 0}}}}}},
         "Linked.where: expected a number in range"},
        {"broken reference",
         {{{"type", "Linked"}, {"fields", {{"target", {{"ref", "Nobody"}}}}}}},
         "no object at \"Nobody\""},
        {"missing template",
         {{{"type", "Linked"}, {"fields", {{"prefab", {{"template", "Prefabs/None"}}}}}}},
         "no template \"Prefabs/None\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        // The fault sits in a child, so the message has to give the full path "Root/Child" and not
        // just the object's own name.
        data.write("Scenes/faulty.json",
                   {{"objects", {object("Root", json::array(), {object("Child", c.components)})}}});
        Harness h(data.options());
        EXPECT_TRUE(h.load_scene("faulty")) << "a faulty object does not stop the scene";
        // Asserts rather than expects, because the next line reads the last log entry and needs
        // one to exist. Exactly one also means the fault is not reported twice.
        ASSERT_EQ(h.count_logged(engine::LogKind::Error), 1u);
        const std::string& text = h.log().back().text;
        EXPECT_NE(text.find("faulty.json: Root/Child: "), std::string::npos) << text;
        EXPECT_NE(text.find(c.message_part), std::string::npos) << text;
        // The object itself stays even though its component data was faulty.
        EXPECT_NE(GameObject::find("Root/Child"), nullptr);
    }
}

// Depth 1 gives {"objects": [{"name": "n", "children": []}]}. Each further level adds two layers
// of nesting, an object and a list.
std::string nested_children(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Unlike the faults above, these make the whole file unreadable, so the load fails and nothing is
// replaced.
TEST(Scenes, AFileThatIsNotSoundDataIsReportedAndTheGameCarriesOn) {
    // In order: a number too large for a double, a byte that UTF-8 never uses, a text cut short,
    // deep nesting through children, and deep nesting in a part that describes no objects. The
    // last shows that the limit covers the whole file.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"objects": [{"name": "A", "position": [1e400, 0]}]})", "number overflow"},
        {R"({"objects": [{"name": "A)"
         "\xFF"
         R"("}]})",
         "invalid string"},
        {R"({"objects": [{"name": "A", "position": [1, )", "not valid JSON"},
        {nested_children(8200), "nested deeper than"},
        {R"({"objects": [], "settings": )" + std::string(5000, '[') + std::string(5000, ']') + "}",
         "nested deeper than"},
    };
    for (const auto& [text, message_part] : cases) {
        SCOPED_TRACE(message_part);
        DataFolder data;
        // Written as raw text because a json value could not hold these faults.
        data.write_text("Scenes/bad.json", text);
        Harness h(data.options());
        // Puts a scene in place first, so the test can see that the failed load did not clear it.
        h.load_scene_data("here", {{"objects", {object("Keep")}}});
        EXPECT_FALSE(h.load_scene("bad"));
        ASSERT_EQ(h.count_logged(engine::LogKind::Error), 1u);
        const std::string& logged = h.log().back().text;
        EXPECT_NE(logged.find("bad.json: "), std::string::npos) << logged;
        EXPECT_NE(logged.find(message_part), std::string::npos) << logged;
        EXPECT_NE(GameObject::find("Keep"), nullptr) << "the current scene stays";
    }
}

TEST(Scenes, ATemplateThatIsNotSoundDataIsReportedAndItsUsersCarryOn) {
    DataFolder data;
    // The text is well formed, but 1e400 does not fit a double, so the parser refuses the file.
    data.write_text("Resources/Prefabs/Huge.json", R"({"name": "Huge", "position": [1e400, 0]})");
    data.write("Scenes/main.json",
               {{"objects",
                 {object("Hero", {{{"type", "Linked"},
                                   {"fields", {{"prefab", {{"template", "Prefabs/Huge"}}}}}}}),
                  object("After")}}});
    Harness h(data.options());
    // An unreadable template is treated as absent: the lookup gives null instead of a half-filled
    // template.
    EXPECT_EQ(h.engine().templates().find("Prefabs/Huge"), nullptr);
    EXPECT_TRUE(h.logged("Huge.json: not valid JSON"));
    EXPECT_TRUE(h.load_scene("main"));
    // A second report, besides the one for the template file: it names the scene, object and field
    // that use the template.
    EXPECT_TRUE(h.logged("main.json: Hero: Linked.prefab: broken reference"));
    // "After" follows the faulty object in the list, so finding it shows that loading went on past
    // the fault.
    EXPECT_NE(GameObject::find("After"), nullptr);
}

TEST(Scenes, AMissingSceneIsReportedAndTheCurrentOneStays) {
    Harness h;
    h.load_scene_data("here", {{"objects", {object("Keep")}}});
    EXPECT_FALSE(h.load_scene("nowhere"));
    // The asynchronous load refuses at once with null, so callers must check the result before
    // using it.
    EXPECT_EQ(h.engine().scenes().load_async("nowhere"), nullptr);
    // A step gives any wrongly queued scene change the chance to happen before the checks.
    h.step();
    EXPECT_TRUE(h.logged("Scene \"nowhere\" cannot be loaded"));
    EXPECT_EQ(h.engine().scenes().active_name(), "here");
    EXPECT_NE(GameObject::find("Keep"), nullptr);
}

TEST(Scenes, PersistentObjectsSurviveASceneChange) {
    DataFolder data;
    data.write("Scenes/one.json", {{"objects", {object("Local")}}});
    data.write("Scenes/two.json", {{"objects", {object("Other")}}});
    Harness h(data.options());
    h.load_scene("one");
    auto* kept = GameObject::create("Kept");
    kept->add_component<HookRecorder>();
    // The child is not marked itself; it has to survive through its parent.
    GameObject::create("KeptChild", kept);
    kept->keep_across_scenes();
    // Follows this very object, so its destruction is seen directly instead of by a lookup by
    // name.
    Ref<GameObject> local(GameObject::find("Local"));
    // Lets the kept object's start hook run now, so that clearing the journal removes it and later
    // entries could come only from the scene change.
    h.step();
    HookRecorder::journal().clear();

    h.load_scene("two");  // in a frame: replaced at the end of it
    h.step();
    EXPECT_FALSE(local);
    EXPECT_NE(GameObject::find("Kept"), nullptr);
    EXPECT_NE(GameObject::find("Kept/KeptChild"), nullptr);
    EXPECT_NE(GameObject::find("Other"), nullptr);
    EXPECT_TRUE(HookRecorder::journal().empty()) << "kept objects see no hooks from the change";
}

TEST(Scenes, LoadedNotificationComesAfterCreationAndBeforeStart) {
    DataFolder data;
    data.write("Scenes/s.json", {{"objects", {object("A", {{{"type", "HookRecorder"}}})}}});
    Harness h(data.options());
    // Cleared before the load, since the journal may hold entries from earlier tests.
    HookRecorder::journal().clear();
    // Writes to the same journal as the hooks, which puts the notification in order with them.
    h.engine().scenes().on_loaded([](engine::Scene& s, engine::LoadSceneMode) {
        HookRecorder::journal().push_back("loaded " + s.name());
    });
    h.load_scene("s");
    h.step();
    EXPECT_EQ(HookRecorder::journal(),
              (std::vector<std::string>{"A.create", "A.enable", "loaded s", "A.start"}));
}

TEST(Scenes, HeldActivationReportsProgressAndWaits) {
    DataFolder data;
    data.write("Scenes/from.json", {{"objects", {object("Old")}}});
    data.write("Scenes/to.json", {{"objects", {object("New")}}});
    Harness h(data.options());
    h.load_scene("from");
    auto op = h.engine().scenes().load_async("to");
    ASSERT_NE(op, nullptr);
    // Must be set before the next step, or the load could finish and switch scenes before the test
    // looks.
    op->allow_activation = false;
    h.step(10);
    // While held, loading is nearly complete but must stay below 1, so that full progress means
    // the scene is active.
    EXPECT_GE(op->progress(), 0.85f);
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_FALSE(op->done());
    // The old scene stays fully in use while the new one waits.
    EXPECT_EQ(h.engine().scenes().active_name(), "from");
    EXPECT_NE(GameObject::find("Old"), nullptr);

    op->allow_activation = true;
    // One frame is enough, since ten frames of waiting have left just the switch to do.
    h.step();
    EXPECT_TRUE(op->done());
    EXPECT_EQ(op->error(), "");
    EXPECT_EQ(h.engine().scenes().active_name(), "to");
    EXPECT_EQ(GameObject::find("Old"), nullptr);
    EXPECT_NE(GameObject::find("New"), nullptr);
}

// Copies a live object, not a template, so values changed since loading must carry over.
TEST(Scenes, LiveCopiesKeepCurrentFieldsAndOutsideReferences) {
    Harness h;
    h.load_scene_data(
        "s", {{"objects",
               {object("Outside"), object("Thing", {{{"type", "Linked"}}}, {object("Part")})}}});
    GameObject* thing = GameObject::find("Thing");
    auto* linked = thing->get_component<Linked>();
    // Set after loading, so a copy made from the scene data would show 0 here.
    linked->speed = 7;
    // The target is outside the copied object, so the copy must point to the same one. References
    // inside a template behave differently and lead to each copy's own child.
    linked->target = Ref<GameObject>(GameObject::find("Outside"));
    // A negative scale mirrors the object; the sign would be lost if the scale were worked out
    // from axis lengths.
    thing->transform().set_local_scale({-2, 1, 1});
    GameObject* copy = GameObject::instantiate(*thing);
    ASSERT_NE(copy, nullptr);
    // The copy gets a suffix, so looking up "Thing" by name still means the original.
    EXPECT_EQ(copy->name(), "Thing(Clone)");
    EXPECT_FLOAT_EQ(copy->get_component<Linked>()->speed, 7);
    EXPECT_EQ(copy->get_component<Linked>()->target.get(), GameObject::find("Outside"));
    EXPECT_EQ(copy->transform().local_scale().x, -2);
    EXPECT_NE(copy->find_child("Part"), nullptr);
}
