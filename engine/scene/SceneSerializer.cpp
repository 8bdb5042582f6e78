/*
 * Turns JSON into object trees, copies such trees field by field, and dumps the live ones as JSON
 * for inspection. Loading runs in two stages sharing a LoadContext: ReadObject builds objects and
 * components while ReadValue queues references, and LoadText resolves the queue once all objects
 * exist. Clone likewise makes all components before it copies fields. Both work through the
 * FieldType descriptors, ReadValue and CopyValue being parallel switches over FieldKind, so a new
 * kind needs a case in each. Results are created with scene id -1 and wait for the caller to adopt
 * them.
 */
#include "engine/scene/SceneSerializer.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A reference waiting for its target. Field points into a component that already exists, so
// nothing may move that memory before LoadText resolves it; lists keep to this by being sized
// before their elements are read.
struct PendingRef {
    void* Field;
    const FieldType* Type;
    std::string Path;
    std::string Where;
};

// Deeper trees than any content needs are refused before anything walks them recursively.
constexpr int MaxNesting = 64;

// State of one LoadText call. A template loaded on the way gets a context of its own, so its
// reference paths are looked up among its own roots.
struct LoadContext {
    std::string Source;
    std::vector<GameObject*> Roots;
    std::vector<PendingRef> Refs;
};

[[noreturn]] void Fail(const LoadContext& ctx, const std::string& where, const std::string& message) {
    throw ContentError(ctx.Source + ": " + (where.empty() ? "" : where + ": ") + message);
}

std::string Describe(const json& v) {
    std::string s = v.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

float Number(const LoadContext& ctx, const std::string& where, const json& v) {
    if (!v.is_number()) Fail(ctx, where, "expected a number, found " + Describe(v));
    return v.get<float>();
}

// Elements beyond the given numbers keep what the caller put in out. The destination must be N
// adjacent floats, which is how Vector2 and Vector3 are passed, by the address of x.
template <int N>
void NumberArray(const LoadContext& ctx, const std::string& where, const json& v, float* out, int minCount = N) {
    if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > N)
        Fail(ctx, where, "expected an array of " + std::to_string(N) + " numbers, found " + Describe(v));
    for (size_t i = 0; i < v.size(); ++i) out[i] = Number(ctx, where, v[i]);
}

// Checks the JSON type before each store and recurses into lists and structs, extending where as
// it goes, so an error can read "Hall/Door Lock.keys[2].id".
void ReadValue(LoadContext& ctx, const std::string& where, const json& v, void* addr, const FieldType* t) {
    switch (t->FieldKind) {
        case FieldType::Kind::Bool:
            if (!v.is_boolean()) Fail(ctx, where, "expected true or false, found " + Describe(v));
            *static_cast<bool*>(addr) = v.get<bool>();
            break;
        case FieldType::Kind::Int: {
            if (!v.is_number_integer()) Fail(ctx, where, "expected an integer, found " + Describe(v));
            int64_t value = v.get<int64_t>();
            // The store has to match the field's width; a four-byte write to a one-byte field
            // would overwrite its neighbours.
            switch (t->IntBytes) {
                case 1: *static_cast<int8_t*>(addr) = static_cast<int8_t>(value); break;
                case 2: *static_cast<int16_t*>(addr) = static_cast<int16_t>(value); break;
                case 8: *static_cast<int64_t*>(addr) = value; break;
                default: *static_cast<int32_t*>(addr) = static_cast<int32_t>(value); break;
            }
            break;
        }
        case FieldType::Kind::Float: *static_cast<float*>(addr) = Number(ctx, where, v); break;
        case FieldType::Kind::String:
            if (!v.is_string()) Fail(ctx, where, "expected a string, found " + Describe(v));
            *static_cast<std::string*>(addr) = v.get<std::string>();
            break;
        case FieldType::Kind::Vector2: NumberArray<2>(ctx, where, v, &static_cast<Vector2*>(addr)->x); break;
        case FieldType::Kind::Vector3: NumberArray<3>(ctx, where, v, &static_cast<Vector3*>(addr)->x); break;
        case FieldType::Kind::Color: {
            auto* c = static_cast<Color*>(addr);
            if (v.is_string()) {
                std::string s = v.get<std::string>();
                // Alpha starts at 255 for the short form: "#ff8000" gives 255, 128, 0, 255, stored
                // as about (1, 0.5, 0, 1).
                unsigned r = 0, g = 0, b = 0, a = 255;
                bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                          std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3 &&
                          (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &a) == 1);
                if (!ok) Fail(ctx, where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + Describe(v));
                *c = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
            } else {
                float rgba[4] = {1, 1, 1, 1};
                NumberArray<4>(ctx, where, v, rgba, 3);
                *c = {rgba[0], rgba[1], rgba[2], rgba[3]};
            }
            break;
        }
        case FieldType::Kind::ObjectRef:
            if (v.is_null()) {
                t->RefAssign(addr, nullptr);
            } else if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
                // The target may stand further down the file, so just the path is noted here.
                ctx.Refs.push_back({addr, t, v["ref"].get<std::string>(), where});
            } else if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string()) {
                std::string path = v["template"].get<std::string>();
                // The field points at the shared, cached template itself, not at a copy. It is
                // complete once Load returns, so it can be assigned at once.
                GameObject* target = Resources::Load(path);
                if (!target) Fail(ctx, where, "template \"" + path + "\" could not be loaded");
                if (!t->RefAssign(addr, target))
                    Fail(ctx, where, "template \"" + path + "\" lacks the component the field needs");
            } else {
                Fail(ctx, where, "expected {\"ref\": path}, {\"template\": path} or null, found " + Describe(v));
            }
            break;
        case FieldType::Kind::List:
            if (!v.is_array()) Fail(ctx, where, "expected a list, found " + Describe(v));
            // Resizing once, up front, keeps element addresses stable for references queued from
            // inside the list.
            t->ListResize(addr, v.size());
            for (size_t i = 0; i < v.size(); ++i)
                ReadValue(ctx, where + "[" + std::to_string(i) + "]", v[i], t->ListAt(addr, i), t->Element);
            break;
        case FieldType::Kind::Struct:
            if (!v.is_object()) Fail(ctx, where, "expected an object, found " + Describe(v));
            // Members the JSON leaves out keep the values they already have, while an unknown name
            // is an error, so misspellings surface.
            for (auto& [key, value] : v.items()) {
                const FieldType::Member* member = nullptr;
                for (auto& m : t->Members)
                    if (m.Name == key) member = &m;
                if (!member) Fail(ctx, where, "unknown field \"" + key + "\"");
                ReadValue(ctx, where + "." + key, value, member->Address(addr), member->Type);
            }
            break;
    }
}

std::string PathOf(GameObject* go) {
    std::string path = go->Name();
    for (Transform* t = go->transform()->Parent(); t; t = t->Parent()) path = t->gameObject()->Name() + "/" + path;
    return path;
}

void ReadComponent(LoadContext& ctx, GameObject* go, const std::string& where, const json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(ctx, where, "a component needs a \"type\" string");
    std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) Fail(ctx, where, "unknown component type \"" + typeName + "\"");
    // The component joins the object before its fields are read, because field addresses are taken
    // from this instance and queued references keep pointing into it.
    Component* component = go->AddComponentInstance(type->Create());
    for (auto& [key, value] : c.items()) {
        // "type" and "enabled" are taken before the field lookup, so a registered field of either
        // name could not be set from JSON.
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) Fail(ctx, where + " " + typeName, "\"enabled\" must be true or false");
            component->SetEnabled(value.get<bool>());
            continue;
        }
        const ComponentType::Field* field = type->FindField(key);
        if (!field) Fail(ctx, where, typeName + " has no field \"" + key + "\"");
        ReadValue(ctx, where + " " + typeName + "." + key, value, field->Address(*component), field->Type);
    }
}

// Builds one object and, through recursion, its children. The order matters: the name comes first
// because the error path is built from it, then the parent or the entry in Roots, which ties the
// object to the cleanup in LoadText, and then the properties. depth counts from 1 at a root, so
// level 64 is accepted and 65 refused.
GameObject* ReadObject(LoadContext& ctx, const json& o, Transform* parent, const std::string& parentPath,
                       int depth = 1) {
    if (depth > MaxNesting) Fail(ctx, "", "objects nested deeper than " + std::to_string(MaxNesting) + " levels");
    if (!o.is_object()) Fail(ctx, parentPath, "an object must be a JSON object");
    GameObject* go = nullptr;
    if (o.contains("template")) {
        if (!o["template"].is_string()) Fail(ctx, parentPath, "\"template\" must be a path string");
        std::string path = o["template"].get<std::string>();
        GameObject* original = Resources::Load(path);
        if (!original) Fail(ctx, parentPath, "template \"" + path + "\" could not be loaded");
        // Working on a clone keeps the cached template unchanged. Keys in this JSON object then
        // override the clone's values, and its components and children are added to those it
        // brought along.
        go = SceneSerializer::Clone(original);
    } else {
        // -1 is a handle that Scene::IsValid rejects; the real one comes with AdoptIntoScene.
        go = World::Get().CreateObject("GameObject", -1);
    }
    if (o.contains("name")) {
        if (!o["name"].is_string()) Fail(ctx, parentPath, "\"name\" must be a string");
        go->SetName(o["name"].get<std::string>());
    }
    if (parent)
        go->transform()->SetParent(parent, false);
    else
        ctx.Roots.push_back(go);  // from here on a failure cleans it up
    std::string where = parentPath.empty() ? go->Name() : parentPath + "/" + go->Name();

    for (auto& [key, value] : o.items()) {
        if (key == "name" || key == "template" || key == "components" || key == "children") continue;
        if (key == "tag") {
            if (!value.is_string()) Fail(ctx, where, "\"tag\" must be a string");
            go->SetTag(value.get<std::string>());
        } else if (key == "layer") {
            int layer = -1;
            if (value.is_number_integer()) layer = value.get<int>();
            else if (value.is_string()) layer = LayerMask::NameToLayer(value.get<std::string>());
            if (layer < 0 || layer > 31) Fail(ctx, where, "unknown layer " + Describe(value));
            go->SetLayer(layer);
        } else if (key == "active") {
            if (!value.is_boolean()) Fail(ctx, where, "\"active\" must be true or false");
            go->SetActive(value.get<bool>());
        } else if (key == "static") {
            if (!value.is_boolean()) Fail(ctx, where, "\"static\" must be true or false");
            go->SetStatic(value.get<bool>());
        } else if (key == "position") {
            Vector3 p;
            NumberArray<3>(ctx, where + " position", value, &p.x);
            go->transform()->SetLocalPosition(p);
        } else if (key == "rotation") {
            Vector3 e;
            NumberArray<3>(ctx, where + " rotation", value, &e.x);
            go->transform()->SetLocalEulerAngles(e);
        } else if (key == "scale") {
            Vector3 s;
            NumberArray<3>(ctx, where + " scale", value, &s.x);
            go->transform()->SetLocalScale(s);
        } else {
            Fail(ctx, where, "unknown object field \"" + key + "\"");
        }
    }
    if (o.contains("components")) {
        const json& list = o["components"];
        if (!list.is_array()) Fail(ctx, where, "\"components\" must be a list");
        for (auto& c : list) ReadComponent(ctx, go, where, c);
    }
    if (o.contains("children")) {
        const json& list = o["children"];
        if (!list.is_array()) Fail(ctx, where, "\"children\" must be a list");
        for (auto& c : list) ReadObject(ctx, c, go->transform(), where, depth + 1);
    }
    return go;
}

// For "Hall/Door/Handle" it looks for a root named Hall and asks its transform for "Door/Handle".
// If several roots share the name, the search goes on to the next when one lacks the rest of the
// path; a bare root name returns the first match.
GameObject* FindByPath(const LoadContext& ctx, const std::string& path) {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* root : ctx.Roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Parents go in before their children, an order Clone depends on.
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->transform()->Children()) CollectTree(c->gameObject(), out);
}

// dst and src must both be of the type t describes. map leads from each source object to its copy
// and decides where references end up.
void CopyValue(void* dst, const void* src, const FieldType* t, const std::unordered_map<GameObject*, GameObject*>& map) {
    switch (t->FieldKind) {
        case FieldType::Kind::Bool: *static_cast<bool*>(dst) = *static_cast<const bool*>(src); break;
        case FieldType::Kind::Int: std::memcpy(dst, src, t->IntBytes); break;
        case FieldType::Kind::Float: *static_cast<float*>(dst) = *static_cast<const float*>(src); break;
        case FieldType::Kind::String:
            *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
            break;
        case FieldType::Kind::Vector2: *static_cast<Vector2*>(dst) = *static_cast<const Vector2*>(src); break;
        case FieldType::Kind::Vector3: *static_cast<Vector3*>(dst) = *static_cast<const Vector3*>(src); break;
        case FieldType::Kind::Color: *static_cast<Color*>(dst) = *static_cast<const Color*>(src); break;
        case FieldType::Kind::ObjectRef: {
            GameObject* target = t->RefTarget(src);
            // A target inside the copied tree is swapped for its copy; one outside it, such as a
            // shared template, is kept. Null is not a key in map, so an empty reference stays
            // empty.
            if (auto it = map.find(target); it != map.end()) target = it->second;
            t->RefAssign(dst, target);
            break;
        }
        case FieldType::Kind::List: {
            size_t n = t->ListSize(src);
            t->ListResize(dst, n);
            for (size_t i = 0; i < n; ++i)
                CopyValue(t->ListAt(dst, i), t->ListAt(const_cast<void*>(src), i), t->Element, map);
            break;
        }
        case FieldType::Kind::Struct:
            for (auto& m : t->Members) CopyValue(m.Address(dst), m.Address(const_cast<void*>(src)), m.Type, map);
            break;
    }
}

// Makes a summary for reading, not for loading: components appear as bare names where LoadText
// wants objects with a "type", and "info" is a key ReadObject refuses.
json DumpObject(GameObject* go) {
    json o;
    o["name"] = go->Name();
    o["tag"] = go->Tag();
    o["active"] = go->ActiveSelf();
    json components = json::array();
    json info = json::object();
    for (auto& c : go->Components()) {
        if (dynamic_cast<Transform*>(c.get())) continue;
        const std::string& name = ComponentRegistry::NameOf(*c);
        components.push_back(name.empty() ? "?" : name);
        DescribeList facts;
        c->Describe(facts);
        // Facts from all components share one object, so when two use the same key the later value
        // stands.
        for (auto& [k, v] : facts) info[k] = v;
    }
    o["components"] = components;
    if (!info.empty()) o["info"] = info;
    if (go->transform()->ChildCount() > 0) {
        json children = json::array();
        for (Transform* t : go->transform()->Children()) children.push_back(DumpObject(t->gameObject()));
        o["children"] = children;
    }
    return o;
}

}  // namespace

// Returns the roots unadopted; adopting or destroying them is then up to the caller. References
// are resolved once the object loop is finished, and a missing target or component fails the whole
// load.
std::vector<GameObject*> SceneSerializer::LoadText(const std::string& text, const std::string& sourceName) {
    LoadContext ctx;
    ctx.Source = sourceName;
    // With exceptions off, bad JSON yields a discarded value, which is turned into a ContentError,
    // the type callers catch.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw ContentError(sourceName + ": not valid JSON");
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            Fail(ctx, "", "expected {\"objects\": [...]}");
        for (auto& o : doc["objects"]) ReadObject(ctx, o, nullptr, "");
        for (auto& r : ctx.Refs) {
            GameObject* target = FindByPath(ctx, r.Path);
            if (!target) Fail(ctx, r.Where, "reference \"" + r.Path + "\" names no object in this file");
            if (!r.Type->RefAssign(r.Field, target))
                Fail(ctx, r.Where, "\"" + r.Path + "\" lacks the component the reference needs");
        }
    } catch (...) {
        for (GameObject* root : ctx.Roots) World::Get().DestroyImmediate(root);
        throw;
    }
    return ctx.Roots;
}

std::vector<GameObject*> SceneSerializer::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": file not found or unreadable");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return LoadText(buffer.str(), path);
}

// Copies the tree in passes: objects and transforms, active flags, components, field values. The
// copy comes back as a root whatever parent the original has, with its local placement unchanged,
// and it still has to be adopted.
GameObject* SceneSerializer::Clone(GameObject* original) {
    std::vector<GameObject*> source;
    CollectTree(original, source);
    std::unordered_map<GameObject*, GameObject*> map;
    World& world = World::Get();
    for (GameObject* src : source) {
        GameObject* copy = world.CreateObject(src->Name(), -1);
        copy->_tag = src->_tag;
        copy->_layer = src->_layer;
        copy->_isStatic = src->_isStatic;
        copy->_activeSelf = src->_activeSelf;
        Transform* t = copy->transform();
        t->SetLocalPosition(src->transform()->LocalPosition());
        t->SetLocalRotation(src->transform()->LocalRotation());
        t->SetLocalScale(src->transform()->LocalScale());
        map[src] = copy;
        // CollectTree lists parents first, so map.at finds the parent's copy already made. The
        // original itself is excluded: its parent lies outside the map.
        if (Transform* p = src->transform()->Parent(); p && src != original)
            t->SetParent(map.at(p->gameObject())->transform(), false);
    }
    for (GameObject* go : source) map[go]->_activeInHierarchy = false;
    // Active flags in the copy follow the copy's own hierarchy (its root has no parent yet).
    for (GameObject* src : source) {
        GameObject* copy = map[src];
        Transform* p = copy->transform()->Parent();
        // Parents are settled before children: an active root, an inactive child and an active
        // grandchild come out as true, false, false.
        copy->_activeInHierarchy = copy->_activeSelf && (!p || p->gameObject()->_activeInHierarchy);
    }
    // Kept for the whole run, so each unregistered type is reported once and not on every clone.
    static std::unordered_set<std::string> warned;
    // Every component first, then the fields: a reference may name a component further down the tree.
    struct Made {
        Component* Copy;
        Component* Source;
        const ComponentType* Type;
    };
    std::vector<Made> made;
    for (GameObject* src : source) {
        GameObject* copy = map[src];
        for (auto& c : src->Components()) {
            if (dynamic_cast<Transform*>(c.get())) continue;
            const ComponentType* type = ComponentRegistry::TypeOf(*c);
            if (!type) {
                const Component& component = *c;
                std::string key = typeid(component).name();
                if (warned.insert(key).second)
                    Log::Warning("A component of unregistered type ", key, " on ", PathOf(src), " is not copied");
                continue;
            }
            Component* component = copy->AddComponentInstance(type->Create());
            component->_enabled = c->Enabled();
            made.push_back({component, c.get(), type});
        }
    }
    // By now a reference to a component can be satisfied by RefAssign, which looks the component
    // up on the copied object.
    for (const Made& m : made)
        for (auto& f : m.Type->Fields) CopyValue(f.Address(*m.Copy), f.Address(*m.Source), f.Type, map);
    return map[original];
}

std::string SceneSerializer::DumpScenes() {
    json roots = json::array();
    // Children are reached through DumpObject, so listing them here would repeat them.
    for (auto& go : World::Get().Objects())
        if (!go->IsAsset() && !go->transform()->Parent() && !go->IsDestroyPending()) roots.push_back(DumpObject(go.get()));
    json doc;
    doc["scene"] = SceneManager::GetActiveScene().Name;
    doc["objects"] = roots;
    // The replace handler substitutes invalid UTF-8 in names; the default one would throw.
    return doc.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
