#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects. The engine holds the active scene and one
// persistent scene for objects kept across scene changes.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    std::vector<GameObject*> roots() const;
    GameObject* find_root(const std::string& name) const;
    // Scene-wide settings from the scene file ("settings"), read by engine modules at load.
    const nlohmann::json& settings() const { return settings_; }
    void set_settings(nlohmann::json s) { settings_ = std::move(s); }

    template <class F>
    void for_each_object(F&& f) const {
        std::vector<GameObject*> stack;
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            f(*g);
            push_children(*g, stack);
        }
    }

    // The active scene first, then the persistent one.
    static std::vector<Scene*> loaded();

  private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend class DataCheck;

    static void push_children(const GameObject& g, std::vector<GameObject*>& stack);
    void add_root(std::unique_ptr<GameObject> g);
    std::unique_ptr<GameObject> take_root(GameObject* g);
    void destroy_all();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    nlohmann::json settings_ = nlohmann::json::object();
};

}  // namespace engine
