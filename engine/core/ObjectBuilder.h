#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Template;
struct FieldInfo;

// A fault in scene or template data, named by file and object path.
struct DataError {
    std::string file;
    std::string object_path;
    std::string message;
    std::string text() const;
};

// Builds object trees from scene and template data (format: docs/scene-format.md). Objects are
// assembled first, then every field is read, so references may point anywhere in the tree;
// nothing is woken here: the caller wakes the finished tree.
class ObjectBuilder {
  public:
    ObjectBuilder(std::string file, Scene* scene);
    ~ObjectBuilder();

    // One object (and its subtree) from its description; null when the description is unusable.
    // Without a scene the object is the root its references start from (a template).
    std::unique_ptr<GameObject> build(const nlohmann::json& description);
    // Reads every collected field value; call once the trees are in place.
    void apply_fields();

    // Objects outside the tree that a copy refers to ({"$ext": n}).
    void set_external(std::vector<Ref<GameObject>> objects, std::vector<Ref<Component>> comps);

    const std::vector<DataError>& errors() const { return errors_; }
    // Writes every error to the log; true when there was none.
    bool report() const;

    // The description of a live object as it is now, for copying it.
    static nlohmann::json describe(const GameObject& object, std::vector<Ref<GameObject>>& ext,
                                   std::vector<Ref<Component>>& ext_components);

  private:
    struct Context {
        GameObject* root = nullptr;  // null: the scene is the root
        std::string file;
    };
    struct PendingField {
        Ref<Component> component;
        const FieldInfo* field;
        nlohmann::json value;
        Context context;
        std::string object_path;
    };
    class Resolver;

    GameObject* build_into(const nlohmann::json& d, GameObject* parent,
                           std::unique_ptr<GameObject>* out_root, Context ctx,
                           const std::string& parent_path, int depth, bool context_root);
    void apply_object_keys(GameObject& g, const nlohmann::json& d, const Context& ctx,
                           const std::string& path);
    void apply_components(GameObject& g, const nlohmann::json& list, const Context& ctx,
                          const std::string& path, bool merge);
    void error(const Context& ctx, const std::string& path, const std::string& message);

    std::string file_;
    Scene* scene_;
    std::vector<PendingField> pending_;
    std::vector<DataError> errors_;
    std::vector<Ref<GameObject>> external_;
    std::vector<Ref<Component>> external_components_;
};

}  // namespace engine
