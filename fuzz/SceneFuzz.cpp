// Scene and template text as a designer, or a damaged file, might hand it to the loader: the
// text is loaded as a scene (its objects woken) and as a template, and the template is copied.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"

namespace {

std::string current;
// What lives across scenes before any input: the booted framework.
std::vector<engine::GameObject*> booted;

engine::testing::Harness& harness() {
    static auto* h = [] {
        auto* made = new engine::testing::Harness();
        auto source = [](const std::string& name) -> std::optional<engine::DataText> {
            if (name != "Fuzz") return std::nullopt;
            return engine::DataText{current, "Fuzz.json"};
        };
        made->engine().scenes().add_source(source);
        made->engine().templates().add_source(source);
        dinosea::App::MgrTool();
        booted = made->engine().scenes().persistent().roots();
        return made;
    }();
    return *h;
}

// Each input starts where the last one started. An input may keep objects across scene changes
// (a copy of the application root with managers of its own, say), and the delayed calls that
// scene loads start end only in a frame: both would pile up over a run and slow later inputs for
// reasons of their own.
void drop_what_the_input_kept(engine::testing::Harness& h) {
    for (engine::GameObject* root : h.engine().scenes().persistent().roots())
        if (std::find(booted.begin(), booted.end(), root) == booted.end())
            engine::GameObject::destroy_now(root);
    dinosea::App::MgrTool().Clear();
    h.step();
    booted = h.engine().scenes().persistent().roots();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& h = harness();
    current.assign(reinterpret_cast<const char*>(data), size);
    h.engine().templates().clear_cache();
    h.engine().scenes().load("Fuzz");
    if (auto t = h.engine().templates().find("Fuzz", true)) engine::GameObject::instantiate(*t);
    h.load_scene_data("Empty", {{"objects", nlohmann::json::array()}});
    drop_what_the_input_kept(h);
    h.clear_log();
    return 0;
}
