/*
 * Turns JSON descriptions into trees of game objects, and live objects back into the same kind of
 * JSON. Building has two passes: build_into creates objects and components depth first and queues
 * each known field value in pending_ with the context its references start from, then apply_fields
 * reads the queue, so a reference may name an object built later. Faults in the data are collected
 * in errors_ while the rest goes on building. For a copy, describe puts targets outside the tree
 * into two tables, which must reach set_external before apply_fields runs.
 */
#include "engine/core/ObjectBuilder.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Stops a template that contains itself from recursing forever. Only templates raise the depth,
// plain children keep it: uses at depth 0 to 15 are built, one at depth 16 is reported.
constexpr int kMaxTemplateDepth = 16;

// Keys an object description may have. "comment" is accepted but never read, so data can carry
// notes.
const std::set<std::string>& object_keys() {
    static const std::set<std::string> keys = {"name",     "tag",      "layer",     "active",
                                               "position", "rotation", "scale",     "components",
                                               "children", "template", "overrides", "comment"};
    return keys;
}

// An empty parent adds no slash: "" and "Player" give "Player", then "Player" and "Gun" give
// "Player/Gun".
std::string join_path(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Only z is taken from the fallback, and only for a two-number list: [3, 4] with a fallback z of 5
// gives (3, 4, 5).
Vec3 read_vec3(const json& j, Vec3 fallback_z) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw FieldError("expected [x, y] or [x, y, z]");
    Vec3 v{read_number(j[0]), read_number(j[1]), fallback_z.z};
    if (j.size() == 3) v.z = read_number(j[2]);
    return v;
}

// Walks up the parents; root itself counts as inside.
bool is_inside(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Collects sibling indices from the object upwards and then reverses them, so the path reads from
// the root down. The object at index 2 below the root's child 0 gives [0, 2]; the root itself
// gives an empty list.
json index_path(const GameObject* o, const GameObject* root) {
    std::vector<int> idx;
    for (; o && o != root; o = o->parent()) idx.push_back(static_cast<int>(o->sibling_index()));
    return json(std::vector<int>(idx.rbegin(), idx.rend()));
}

// References while copying a live object: inside the copy by child indices, outside by table.
class DescribeContext : public FieldContext {
  public:
    DescribeContext(const GameObject& root, std::vector<Ref<GameObject>>& ext,
                    std::vector<Ref<Component>>& ext_c)
        : root_(root), ext_(ext), ext_c_(ext_c) {}
    // Describing only writes references, so the two resolve methods have nothing to find.
    GameObject* resolve_object(const json&) override { return nullptr; }
    std::shared_ptr<const Template> resolve_template(const std::string&) override { return {}; }
    json write_object(const GameObject* o) override {
        if (!o) return nullptr;
        if (is_inside(o, &root_)) return json{{"ref_index", index_path(o, &root_)}};
        // The number written is the position of the entry just added, so the first outside object
        // becomes {"$ext": 0}. An object referred to twice gets two entries.
        ext_.emplace_back(const_cast<GameObject*>(o));
        return json{{"$ext", ext_.size() - 1}};
    }
    // Inside the copy a component is named by its object's index path, its type and an index among
    // the components of that object that are of this type. With two such components ahead of it,
    // the index is 2.
    json write_component(const Component* c) override {
        if (!c) return nullptr;
        const GameObject& g = c->game_object();
        if (is_inside(&g, &root_) && c->type_info()) {
            int index = 0;
            for (Component* other : g.components()) {
                if (other == c) break;
                if (other->type_info() && other->type_info()->is_a(c->type_info()->type)) ++index;
            }
            return json{{"ref_index", index_path(&g, &root_)},
                        {"component", c->type_info()->name},
                        {"index", index}};
        }
        // Reached for components outside the tree, and also for one inside it that has no type
        // info to be named by.
        ext_c_.emplace_back(const_cast<Component*>(c));
        return json{{"$ext_component", ext_c_.size() - 1}};
    }

  private:
    // All three references belong to the caller of describe. The tables are only appended to, so
    // numbers already written into the JSON stay right.
    const GameObject& root_;
    std::vector<Ref<GameObject>>& ext_;
    std::vector<Ref<Component>>& ext_c_;
};

}  // namespace

// Gives "file: path: message", or "file: message" when no object path is known.
std::string DataError::text() const {
    std::string s = file;
    if (!object_path.empty()) s += ": " + object_path;
    return s + ": " + message;
}

// Resolves references of one pending field against its context.
class ObjectBuilder::Resolver : public FieldContext {
  public:
    Resolver(ObjectBuilder& b, const Context& ctx) : b_(b), ctx_(ctx) {}

    // Accepts null for no target, or one of three forms tried in this order: "$ext" for a table
    // entry, "ref_index" for a place inside a copy, "ref" for a path of names.
    GameObject* resolve_object(const json& j) override {
        if (j.is_null()) return nullptr;
        if (!j.is_object())
            throw FieldError("expected a reference {\"ref\": path}, got " +
                             std::string(json_kind(j)));
        if (j.contains("$ext")) {
            std::size_t i = j["$ext"].get<std::size_t>();
            // An index past the table, or a target destroyed in the meantime, reads as null and is
            // not an error.
            return i < b_.external_.size() ? b_.external_[i].get() : nullptr;
        }
        if (j.contains("ref_index")) {
            // Steps down from the context's root: [0, 2] takes child 0, then its child 2, and an
            // empty list means the root. Without a root in the context the reference counts as
            // broken.
            GameObject* g = ctx_.root;
            for (const json& i : j["ref_index"]) {
                if (!g) break;
                g = g->child(i.get<std::size_t>());
            }
            if (!g) throw FieldError("broken reference inside a copy");
            return g;
        }
        if (!j.contains("ref") || !j["ref"].is_string())
            throw FieldError("a reference needs \"ref\": path");
        std::string path = j["ref"].get<std::string>();
        GameObject* found = nullptr;
        // Inside a template or copy the path starts below the root, so the root's own name is not
        // part of it; "" and "." mean the root itself.
        if (ctx_.root) {
            found = (path.empty() || path == ".") ? ctx_.root : ctx_.root->find_child(path);
        } else if (b_.scene_) {
            // In a scene the first part names a root object: "Player/Arm/Hand" finds the root
            // "Player" and then its child "Arm/Hand". The + 1 below skips the slash.
            std::string first = path.substr(0, path.find('/'));
            GameObject* root = b_.scene_->find_root(first);
            if (root)
                found = first.size() == path.size()
                            ? root
                            : root->find_child(path.substr(first.size() + 1));
        }
        if (!found) throw FieldError("broken reference: no object at \"" + path + "\"");
        return found;
    }

    // Handles only the table entries that write_component makes for outside components; every
    // other form goes to the base class.
    Component* resolve_component(const json& j, const TypeInfo* type) override {
        if (j.is_object() && j.contains("$ext_component")) {
            std::size_t i = j["$ext_component"].get<std::size_t>();
            return i < b_.external_components_.size() ? b_.external_components_[i].get() : nullptr;
        }
        return FieldContext::resolve_component(j, type);
    }

    std::shared_ptr<const Template> resolve_template(const std::string& path) override {
        auto t = Engine::current().templates().find(path, true);
        if (!t) throw FieldError("broken reference: no template \"" + path + "\"");
        return t;
    }

    // This context only serves reading; references are written by DescribeContext.
    json write_object(const GameObject*) override { return nullptr; }

  private:
    // Both are borrowed: a Resolver lives for a single field in apply_fields and must not outlast
    // that pending entry.
    ObjectBuilder& b_;
    const Context& ctx_;
};

ObjectBuilder::ObjectBuilder(std::string file, Scene* scene)
    : file_(std::move(file)), scene_(scene) {}
ObjectBuilder::~ObjectBuilder() = default;

// Replaces both tables. They must be the ones describe filled, in the same order, because the JSON
// refers to their entries by number.
void ObjectBuilder::set_external(std::vector<Ref<GameObject>> objects,
                                 std::vector<Ref<Component>> comps) {
    external_ = std::move(objects);
    external_components_ = std::move(comps);
}

// The file comes from the context, so a fault inside a template names the template's file and not
// the one that uses it.
void ObjectBuilder::error(const Context& ctx, const std::string& path, const std::string& message) {
    errors_.push_back({ctx.file, path, message});
}

// Leaves the list as it is, so a second call logs the same errors again.
bool ObjectBuilder::report() const {
    for (const DataError& e : errors_) Log::error(e.text());
    return errors_.empty();
}

// With a scene the context has no root and references search the scene by root name, so the caller
// puts the returned object in place before apply_fields. Several trees can be built before that
// one call.
std::unique_ptr<GameObject> ObjectBuilder::build(const json& description) {
    std::unique_ptr<GameObject> root;
    build_into(description, nullptr, &root, Context{nullptr, file_}, "", 0, scene_ == nullptr);
    return root;
}

// Ownership goes to the parent when there is one, otherwise to out_root; the returned pointer owns
// nothing and is null when the description can't be used. The context is taken by value because a
// new root set here must hold for this subtree only.
GameObject* ObjectBuilder::build_into(const json& d, GameObject* parent,
                                      std::unique_ptr<GameObject>* out_root, Context ctx,
                                      const std::string& parent_path, int depth,
                                      bool context_root) {
    std::string display = d.is_object() && d.contains("name") && d["name"].is_string()
                              ? d["name"].get<std::string>()
                              : std::string("(unnamed)");
    std::string path = join_path(parent_path, display);
    if (!d.is_object()) {
        error(ctx, path, std::string("an object must be a JSON object, got ") + json_kind(d));
        return nullptr;
    }
    // An unknown key is reported but does not stop the object from being built.
    for (auto& [key, value] : d.items()) {
        (void)value;
        if (!object_keys().count(key)) error(ctx, path, "unknown key \"" + key + "\"");
    }

    std::unique_ptr<GameObject> owned;
    GameObject* g = nullptr;
    if (d.contains("template")) {
        if (!d["template"].is_string()) {
            error(ctx, path, "\"template\" must name a template");
            return nullptr;
        }
        std::string tpath = d["template"].get<std::string>();
        if (depth >= kMaxTemplateDepth) {
            error(ctx, path, "templates nest too deeply at \"" + tpath + "\"");
            return nullptr;
        }
        auto t = Engine::current().templates().find(tpath, true);
        if (!t) {
            error(ctx, path, "no template \"" + tpath + "\"");
            return nullptr;
        }
        // The template's own references resolve inside the copy.
        std::unique_ptr<GameObject> copy;
        // The copy gets its own context and a fresh path. Its field values are queued here, before
        // those of the description using it, so the latter are read later and win.
        build_into(t->data(), nullptr, &copy, Context{nullptr, t->file()}, "", depth + 1, true);
        // The reason was already recorded by the inner call, so nothing is added here.
        if (!copy) return nullptr;
        g = copy.get();
        owned = std::move(copy);
    } else {
        owned = GameObject::make("GameObject");
        g = owned.get();
    }

    // Stays valid after owned is moved from below. Either parent or out_root must be given,
    // otherwise owned would destroy the object on return.
    GameObject* raw = g;
    if (parent) {
        owned->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else if (out_root) {
        *out_root = std::move(owned);
    }

    // Fields set beside "template" keep the outer context unless this object is a context root, so
    // in a scene they can refer to scene objects while the template's own fields stay within the
    // copy.
    if (context_root) ctx.root = raw;
    const Context& here = ctx;
    apply_object_keys(*raw, d, here, path);
    // A template copy already has components, so entries change those instead of adding second
    // ones.
    if (d.contains("components"))
        apply_components(*raw, d["components"], here, path, d.contains("template"));
    if (d.contains("children")) {
        if (!d["children"].is_array()) {
            error(ctx, path, "\"children\" must be a list");
        } else {
            // A child that can't be built is left out and its siblings still follow.
            for (const json& c : d["children"])
                build_into(c, raw, nullptr, here, path, depth, false);
        }
    }
    if (d.contains("overrides")) {
        if (!d.contains("template"))
            error(ctx, path, "\"overrides\" only apply to a template copy");
        else if (!d["overrides"].is_object())
            error(ctx, path, "\"overrides\" must map paths to changes");
        else
            for (auto& [child_path, change] : d["overrides"].items()) {
                // The path starts below the copy's root. Names and children from this description
                // are already applied, so an override can also reach a child added just above.
                GameObject* target = raw->find_child(child_path);
                std::string tp = join_path(path, child_path);
                if (!target) {
                    error(ctx, tp, "no object at \"" + child_path + "\" in the copy");
                    continue;
                }
                if (!change.is_object()) {
                    error(ctx, tp, "an override must be a JSON object");
                    continue;
                }
                apply_object_keys(*target, change, here, tp);
                if (change.contains("components"))
                    apply_components(*target, change["components"], here, tp, true);
                if (change.contains("children"))
                    for (const json& c : change["children"])
                        build_into(c, target, nullptr, here, tp, depth, false);
            }
    }
    return raw;
}

// Touches only the keys present, so a template's values survive where the description is silent.
// The first bad value ends the run: with a bad "layer", name and tag are already set, while active
// and the transform stay as they were.
void ObjectBuilder::apply_object_keys(GameObject& g, const json& d, const Context& ctx,
                                      const std::string& path) {
    try {
        if (d.contains("name")) {
            if (!d["name"].is_string()) throw FieldError("\"name\" must be text");
            g.name_ = d["name"].get<std::string>();
        }
        if (d.contains("tag")) {
            if (!d["tag"].is_string()) throw FieldError("\"tag\" must be text");
            g.tag_ = d["tag"].get<std::string>();
        }
        if (d.contains("layer")) {
            if (!d["layer"].is_number_integer() || d["layer"].get<int>() < 0 ||
                d["layer"].get<int>() > 31)
                throw FieldError("\"layer\" must be a whole number from 0 to 31");
            g.layer_ = d["layer"].get<int>();
        }
        if (d.contains("active")) {
            if (!d["active"].is_boolean()) throw FieldError("\"active\" must be true or false");
            g.active_self_ = d["active"].get<bool>();
        }
        Transform& t = g.transform();
        // Two numbers keep the current z: [1, 2] on a copy whose z is 5 gives (1, 2, 5).
        if (d.contains("position"))
            t.set_local_position(read_vec3(d["position"], t.local_position()));
        if (d.contains("rotation")) t.set_local_rotation(read_number(d["rotation"]));
        if (d.contains("scale")) {
            const json& s = d["scale"];
            // A single number scales x and y alike and sets z to 1, so 2 gives (2, 2, 1). A
            // two-number list also gets z 1, not the current z as for position.
            if (s.is_number()) {
                float f = s.get<float>();
                t.set_local_scale({f, f, 1});
            } else {
                t.set_local_scale(read_vec3(s, Vec3{1, 1, 1}));
            }
        }
    } catch (const FieldError& e) {
        error(ctx, path, e.what());
    } catch (const json::exception& e) {
        error(ctx, path, e.what());
    }
}

// Without merge each usable entry attaches a new component, so a type may occur twice. With merge
// an entry changes the first component of its type and attaches one only if there is none; two
// entries of one type then reach the same component.
void ObjectBuilder::apply_components(GameObject& g, const json& list, const Context& ctx,
                                     const std::string& path, bool merge) {
    if (!list.is_array()) {
        error(ctx, path, "\"components\" must be a list");
        return;
    }
    for (const json& cd : list) {
        if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string()) {
            error(ctx, path, "a component needs \"type\"");
            continue;
        }
        std::string type_name = cd["type"].get<std::string>();
        for (auto& [key, value] : cd.items()) {
            (void)value;
            if (key != "type" && key != "enabled" && key != "fields" && key != "comment")
                error(ctx, path, "component " + type_name + ": unknown key \"" + key + "\"");
        }
        const TypeInfo* info = TypeRegistry::instance().find(type_name);
        if (!info) {
            error(ctx, path, "unknown component type \"" + type_name + "\"");
            continue;
        }
        Component* c = nullptr;
        if (merge)
            for (Component* existing : g.components())
                if (existing->type_info() == info) {
                    c = existing;
                    break;
                }
        if (!c) {
            // Checked only when a new component is needed; merging into an existing one works
            // without a maker.
            if (!info->make) {
                error(ctx, path, "component type \"" + type_name + "\" cannot be made from data");
                continue;
            }
            c = g.attach(info->make());
        }
        if (cd.contains("enabled")) {
            if (cd["enabled"].is_boolean())
                c->enabled_ = cd["enabled"].get<bool>();
            else
                error(ctx, path, "component " + type_name + ": \"enabled\" must be true or false");
        }
        if (!cd.contains("fields")) continue;
        if (!cd["fields"].is_object()) {
            error(ctx, path, "component " + type_name + ": \"fields\" must be a JSON object");
            continue;
        }
        for (auto& [fname, value] : cd["fields"].items()) {
            const FieldInfo* f = info->find_field(fname);
            if (!f) {
                error(ctx, path, "component " + type_name + ": unknown field \"" + fname + "\"");
                continue;
            }
            // Value and context are copied, so the entry does not depend on the JSON or the build
            // call that made it. The Ref lets apply_fields notice a component destroyed before its
            // turn.
            pending_.push_back({Ref<Component>(c), f, value, ctx, path});
        }
    }
}

// Takes the queue out first, so the loop runs over a list nothing else can change, and a later
// call sees only what was queued since. Entries are read in queue order, and the last value for a
// field wins.
void ObjectBuilder::apply_fields() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (PendingField& p : pending) {
        Component* c = p.component.get();
        if (!c) continue;
        Resolver resolver(*this, p.context);
        // Caught per field, so one bad value leaves the other fields to be read.
        try {
            p.field->read(*c, p.value, resolver);
        } catch (const FieldError& e) {
            error(p.context, p.object_path,
                  c->type_info()->name + "." + p.field->name + ": " + e.what());
        } catch (const json::exception& e) {
            error(p.context, p.object_path,
                  c->type_info()->name + "." + p.field->name + ": " + e.what());
        }
    }
}

// The result has the form build reads. One context serves the whole tree, so outside references of
// all its objects are numbered through the same two tables.
json ObjectBuilder::describe(const GameObject& root, std::vector<Ref<GameObject>>& ext,
                             std::vector<Ref<Component>>& ext_components) {
    DescribeContext ctx(root, ext, ext_components);
    // A std::function because the lambda calls itself for the children, which a plain auto lambda
    // can't do by name.
    std::function<json(const GameObject&)> one = [&](const GameObject& g) {
        json d;
        d["name"] = g.name();
        d["tag"] = g.tag();
        d["layer"] = g.layer();
        d["active"] = g.active_self();
        Vec3 p = g.transform().local_position(), s = g.transform().local_scale();
        // Local values, as apply_object_keys sets them. All three numbers are written so that no z
        // falls back on reading.
        d["position"] = {p.x, p.y, p.z};
        d["rotation"] = g.transform().local_rotation();
        d["scale"] = {s.x, s.y, s.z};
        json comps = json::array();
        for (Component* c : g.components()) {
            const TypeInfo* info = c->type_info();
            if (!info || !info->make) {
                Log::warning("A copy of \"" + g.name() +
                             "\" leaves out a component that cannot be copied");
                continue;
            }
            json fields = json::object();
            for (const FieldInfo* f : info->all_fields()) fields[f->name] = f->write(*c, ctx);
            comps.push_back({{"type", info->name}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        d["components"] = comps;
        json kids = json::array();
        // Children must all be kept in order, since "ref_index" paths find them by position.
        for (GameObject* ch : g.children()) kids.push_back(one(*ch));
        d["children"] = kids;
        return d;
    };
    return one(root);
}

}  // namespace engine
