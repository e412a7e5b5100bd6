// Scene and template text as a designer, or a damaged file, might hand it to the loader: the
// text is loaded as a scene (its objects woken) and as a template, and the template is copied.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"

namespace {

std::string current;

engine::testing::Harness& harness() {
    static auto* h = [] {
        auto* made = new engine::testing::Harness();
        auto source = [](const std::string& name) -> std::optional<engine::DataText> {
            if (name != "Fuzz") return std::nullopt;
            return engine::DataText{current, "Fuzz.json"};
        };
        made->engine().scenes().add_source(source);
        made->engine().templates().add_source(source);
        return made;
    }();
    return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& h = harness();
    current.assign(reinterpret_cast<const char*>(data), size);
    h.engine().templates().clear_cache();
    h.engine().scenes().load("Fuzz");
    if (auto t = h.engine().templates().find("Fuzz", true)) engine::GameObject::instantiate(*t);
    h.load_scene_data("Empty", {{"objects", nlohmann::json::array()}});
    h.clear_log();
    return 0;
}
