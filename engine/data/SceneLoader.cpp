/*
 * Turns JSON scene and prefab files into object trees, collecting content problems instead of
 * stopping at the first one. A Builder serves one file: BuildRoot creates objects and components
 * and queues each component's JSON, ReadFields then fills in the fields, and RunOnLoaded comes
 * last, if nothing went wrong. That order lets a reference name an object that appears later in
 * the file. Prefabs go through LoadPrefab and a cache held by the Engine; an instance met while
 * building calls LoadPrefab again, so loads nest. A prefab with problems is discarded whole and
 * remembered as failed.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/data/ContentFile.h"
#include "engine/data/ContentSettings.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

// BuildObject reports a key that is not listed here as unknown, so a new key has to be added here
// as well as where it is read. The message texts repeat the list by hand.
constexpr std::string_view kObjectKeys[] = {"name",      "tag",        "layer",   "active",
                                            "position",  "rotation",   "scale",   "prefab",
                                            "overrides", "components", "children"};
// What an override may set on a descendant of an instance: everything but making it an instance.
constexpr std::string_view kOverrideKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                              "rotation", "scale", "components", "children"};

// The children of the objects that override and reference paths step through, by name, built on first use: a
// town prefab holds hundreds of objects under one parent, and scanning them for every path would be
// quadratic. The first child of a name wins. Keys view the objects' names, so a parent is forgotten before
// one of its children is renamed, and when children are added under it.
class ChildIndex {
public:
    // Indexes all children of a parent on the first question about it. emplace does not overwrite,
    // which is what makes the first child of a name win. Returns null when no child has the name.
    GameObject* Find(Transform& parent, std::string_view name) {
        auto [it, inserted] = byParent_.try_emplace(&parent);
        if (inserted)
            for (Transform* ch : parent.children())
                it->second.emplace(ch->gameObject().name(), &ch->gameObject());
        auto found = it->second.find(name);
        return found == it->second.end() ? nullptr : found->second;
    }
    // Drops only this parent's entry; the next Find under it builds the map again from the current
    // children and names.
    void Forget(const Transform& parent) { byParent_.erase(&parent); }

private:
    std::unordered_map<const Transform*, std::unordered_map<std::string_view, GameObject*>> byParent_;
};

// Prefab templates of one engine session. std::map: entries stay put while nested prefab loads add others.
class PrefabCache final : public Subsystem {
public:
    // Loading marks a prefab whose file is being built right now. Meeting that state in LoadPrefab
    // means the prefab was reached from inside itself.
    enum class State { Loading, Loaded, Failed };
    // root has a meaning only in state Loaded, failure and problems only in state Failed. root is
    // a handle that turns null when the template is destroyed, so a Loaded entry can still have no
    // template.
    struct Entry {
        State state = State::Loading;
        Ref<GameObject> root;
        ContentProblemKind failure = ContentProblemKind::BrokenPrefab;
        std::vector<ContentProblem> problems;
    };
    std::map<std::string, Entry, std::less<>> entries;
};

// Gives a prefab root its default name: "UI/Button" has its last slash at 2 and yields "Button",
// while "Enemy" has none and is returned whole.
std::string BaseName(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Builds the objects of one file (a scene or a prefab) in the three passes the header describes.
class Builder final : public JsonReader::RefResolver {
public:
    // Members are initialized in the order they are declared, so file_ copies the name before
    // reader_ moves it away. Keep file_ declared ahead of reader_. The reader gets this object as
    // its resolver and calls back into Resolve for reference fields.
    Builder(std::string file, std::vector<ContentProblem>& problems)
        : file_(file), problems_(problems), reader_(std::move(file), problems, this) {}

    // A root of the file. `container` (check runs) holds the roots without being part of the file's tree.
    GameObject* BuildRoot(const JsonValue& j, Transform* container, bool asTemplate,
                          const std::string& defaultName) {
        container_ = container;
        GameObject* go = BuildObject(j, container, "", asTemplate, defaultName);
        if (go) roots_.push_back(go);
        return go;
    }

    // Call it once all roots are built: references are looked up in the finished tree. The queued
    // entries point into the JSON document, so the caller must keep the document alive until this
    // returns.
    void ReadFields() {
        for (const Pending& p : pending_) {
            // Relative reference paths start at the object that owns the component being read;
            // FindPath takes it from here.
            owner_ = p.owner;
            // "type" is passed along because the entry holds it beside the component's own fields.
            reader_.Read(*p.component, *p.fields, paths_[p.path], p.component->GetType().name, {"type"});
        }
        owner_ = nullptr;
    }

    // Covers whole trees, including objects copied from prefabs, whose OnLoaded was held back when
    // they were instantiated. Callers run it only if the file had no problems.
    void RunOnLoaded() {
        for (GameObject* root : roots_)
            root->ForEachInTree([](GameObject& g) {
                // Index loop: OnLoaded may add components.
                for (size_t i = 1; i < g.components().size(); ++i) g.components()[i]->OnLoaded();
            });
    }

    void Problem(ContentProblemKind kind, const std::string& path, std::string field, std::string message) {
        problems_.push_back({kind, file_, 0, 0, path, std::move(field), std::move(message)});
    }

    // Called by reader_ during ReadFields. On failure it returns false with a message; kind is
    // written only where a more specific kind than the caller's applies.
    bool Resolve(const JsonValue& value, const TypeInfo& type, RefBase& out, ContentProblemKind& kind,
                 std::string& message) override;

private:
    // One component whose fields wait for the second pass. fields points at the whole entry in the
    // document and does not own it.
    struct Pending {
        Component* component;
        const JsonValue* fields;
        size_t path;  // index in paths_
        GameObject* owner;
    };

    GameObject* BuildObject(const JsonValue& j, Transform* parent, const std::string& parentPath,
                            bool asTemplate, const std::string& defaultName);
    void BuildChildren(const JsonValue& children, GameObject& go, size_t pathIndex);
    // Unknown keys are reported by the caller, against the keys its kind of entry has.
    void ApplyHeader(const JsonValue& j, GameObject& go, const std::string& path);
    void ApplyOverrides(const JsonValue& overrides, GameObject& instance, size_t pathIndex);
    GameObject* FindDescendant(GameObject& instance, std::string_view path, ChildIndex& index,
                               std::string& why);
    void BuildComponents(const JsonValue& list, GameObject& go, size_t path, bool instance);
    GameObject* FindPath(const std::string& path, std::string& why);
    // A root of this file: a scene root, the prefab root, or the root of the instance whose override is read.
    bool IsRoot(const GameObject& go) const {
        // In a check run the roots hang under the container, so a parent equal to container_
        // counts as none. Without this, ".." from a root would reach the container and a check
        // would accept a path that a real load refuses.
        Transform* p = go.transform().parent();
        return !p || p == container_;
    }
    GameObject* FindRoot(std::string_view name);

    std::string file_;
    std::vector<ContentProblem>& problems_;
    JsonReader reader_;  // one for the whole file: it keeps its buffers
    std::vector<GameObject*> roots_;
    // The keys view the objects' names, so a root must not be renamed once this map is filled.
    std::unordered_map<std::string_view, GameObject*> rootsByName_;  // the first root of each name
    ChildIndex refChildren_;  // for reference paths: the tree no longer changes while fields are read
    Transform* container_ = nullptr;
    std::vector<std::string> paths_;  // object paths in the file, for problems
    std::vector<Pending> pending_;
    GameObject* owner_ = nullptr;
};

// Creates one object and, through BuildChildren, everything below it. The order is creation,
// header, components, overrides, children. Overrides come before the instance's own children, so
// an override path can reach only the template's objects and children added by earlier overrides.
GameObject* Builder::BuildObject(const JsonValue& j, Transform* parent, const std::string& parentPath,
                                 bool asTemplate, const std::string& defaultName) {
    std::string name = defaultName;
    const JsonValue* nameValue = j.Get("name");
    // A "name" that is not a string leaves the default name in place; the value itself is read
    // again in ApplyHeader.
    if (nameValue && nameValue->is_string()) name = std::string(nameValue->str());

    // A prefab instance starts as a copy of the template; without a usable template it is built as a plain
    // object, so its components and children are still checked.
    GameObject* go = nullptr;
    bool instance = false;
    if (const JsonValue* prefabValue = j.Get("prefab")) {
        // Used only for problems found before the object exists, so it holds the name known so
        // far. An unnamed child instance whose prefab fails is reported as ".../GameObject", not
        // under the template's name.
        std::string path = parentPath + "/" + name;
        if (!prefabValue->is_string()) {
            Problem(ContentProblemKind::WrongType, path, "prefab",
                    fmt::format("expected a prefab name, got {}", prefabValue->TypeName()));
        } else if (asTemplate && !parent) {
            // Instantiate makes live objects from a root copy; a template root must be made as a template.
            Problem(ContentProblemKind::BadValue, path, "prefab",
                    "the root of a prefab cannot itself be a prefab instance; put the instance under a root "
                    "object");
        } else {
            std::string prefab(prefabValue->str());
            ContentProblemKind failure = ContentProblemKind::BrokenPrefab;
            std::vector<ContentProblem> prefabProblems;
            // May build another file with its own Builder before it returns. Its problems go to a
            // separate list, because only some failures should copy them into this file's report.
            GameObject* tpl = SceneLoader::LoadPrefab(prefab, prefabProblems, &failure);
            if (tpl) {
                // Without a "name" key the instance takes the template's name, and its path in
                // problems follows: an instance of a template named "Enemy" under "/Root" becomes
                // "/Root/Enemy".
                if (!nameValue) name = tpl->name();
                // OnLoaded is held back because the overrides and fields of this file are not
                // applied yet. RunOnLoaded reaches the copies later, with the rest of the tree.
                go = Engine::Get().Instantiate(*tpl, parent, nullptr, nullptr, /*runOnLoaded=*/false);
                go->SetName(name);
                instance = true;
            } else {
                std::string why = failure == ContentProblemKind::UnknownPrefab ? "there is no prefab"
                                  : failure == ContentProblemKind::PrefabCycle
                                      ? "a prefab cannot contain itself:"
                                  : failure == ContentProblemKind::BadValue ? "not a usable prefab name:"
                                                                            : "the prefab has problems:";
                Problem(failure, path, "prefab", fmt::format("{} \"{}\"", why, prefab));
                // The prefab's own problems say what to fix in it; a missing file is already said above.
                if (failure == ContentProblemKind::BrokenPrefab)
                    problems_.insert(problems_.end(), prefabProblems.begin(), prefabProblems.end());
            }
        }
    }
    // Only the root of a prefab is made as a template; the objects below it are created under
    // their parent.
    if (!go) go = asTemplate && !parent ? GameObject::CreateTemplate(name) : GameObject::Create(name, parent);

    // Later steps hold this index rather than a reference, since nested objects append to paths_
    // and can move its strings.
    size_t pathIndex = paths_.size();
    paths_.push_back(parentPath + "/" + name);
    for (const JsonMember& m : j.fields())
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), m.key) == std::end(kObjectKeys))
            Problem(ContentProblemKind::UnknownField, paths_[pathIndex], std::string(m.key),
                    "unknown field; an object has name, tag, layer, active, position, rotation, scale, "
                    "prefab, overrides, components, children");
    ApplyHeader(j, *go, paths_[pathIndex]);
    if (const JsonValue* comps = j.Get("components")) BuildComponents(*comps, *go, pathIndex, instance);
    if (const JsonValue* overrides = j.Get("overrides")) {
        if (instance)
            ApplyOverrides(*overrides, *go, pathIndex);
        else if (!j.Get("prefab"))  // an instance whose prefab failed is reported already
            Problem(ContentProblemKind::BadOverride, paths_[pathIndex], "overrides",
                    "only a prefab instance has overrides");
    }
    if (const JsonValue* children = j.Get("children")) BuildChildren(*children, *go, pathIndex);
    return go;
}

// A bad entry is reported by its index and skipped, so its siblings are still built and checked.
void Builder::BuildChildren(const JsonValue& children, GameObject& go, size_t pathIndex) {
    if (!children.is_array()) {
        Problem(ContentProblemKind::WrongType, paths_[pathIndex], "children",
                fmt::format("expected an array of objects, got {}", children.TypeName()));
        return;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const JsonValue& child = children[i];
        if (!child.is_object()) {
            Problem(ContentProblemKind::WrongType, paths_[pathIndex], fmt::format("children[{}]", i),
                    fmt::format("expected an object, got {}", child.TypeName()));
            continue;
        }
        // paths_ may grow below; pass a copy of this object's path.
        std::string path = paths_[pathIndex];
        BuildObject(child, &go.transform(), path, false, "GameObject");
    }
}

// "overrides": {"Frame/Close": {fields}, ...} of an instance, in file order. Each entry treats the descendant
// the way an instance's own keys treat its root: header keys replace, components override by type and order
// (or are added), children are added. Problems inside an entry name the descendant's path in the file
// ("/Popup/Frame/Close"); a path that finds nothing names the instance and the override path.
void Builder::ApplyOverrides(const JsonValue& overrides, GameObject& instance, size_t pathIndex) {
    if (!overrides.is_object()) {
        Problem(ContentProblemKind::WrongType, paths_[pathIndex], "overrides",
                fmt::format("expected an object {{\"path/inside/the/prefab\": {{fields}}, ...}}, got {}",
                            overrides.TypeName()));
        return;
    }
    // Local to one instance. It may go stale only through a rename or added children, and both
    // cases below forget the parent concerned first.
    ChildIndex index;
    for (const JsonMember& m : overrides.fields()) {
        std::string field = fmt::format("overrides[{}]", m.key);
        std::string why;
        // Each path is looked up in the tree as earlier entries left it. After {"Frame": {"name":
        // "Panel"}}, a later entry must say "Panel/Close", because "Frame" no longer finds
        // anything.
        GameObject* target = FindDescendant(instance, m.key, index, why);
        if (!target) {
            Problem(ContentProblemKind::BadOverride, paths_[pathIndex], field, why);
            continue;
        }
        if (!m.value.is_object()) {
            Problem(
                ContentProblemKind::WrongType, paths_[pathIndex], field,
                fmt::format("expected an object of fields for the descendant, got {}", m.value.TypeName()));
            continue;
        }
        for (const JsonMember& k : m.value.fields())
            if (std::find(std::begin(kOverrideKeys), std::end(kOverrideKeys), k.key) ==
                std::end(kOverrideKeys))
                Problem(ContentProblemKind::UnknownField, paths_[pathIndex],
                        fmt::format("{}.{}", field, k.key),
                        k.key == "prefab" ? "an override cannot make a descendant a prefab instance"
                        : k.key == "overrides"
                            ? "overrides do not nest; the instance's own overrides reach any depth by path"
                            : "unknown field; an override has name, tag, layer, active, position, rotation, "
                              "scale, components, children");

        // Descendants get a path of their own, built from the instance's path and the override
        // key, so fields queued below report the place inside the instance.
        size_t targetPath = paths_.size();
        paths_.push_back(fmt::format("{}/{}", paths_[pathIndex], m.key));
        ApplyHeader(m.value, *target, paths_[targetPath]);
        if (const JsonValue* name = m.value.Get("name"); name && name->is_string()) {
            // The parent exists, since an override path has at least one step and so cannot name
            // the instance itself. Forgetting must come before SetName, because the index keys
            // view the old name.
            index.Forget(*target->transform().parent());
            target->SetName(std::string(name->str()));
        }
        // Treated as an instance so that entries first match the components copied from the
        // template and are added only when none is left.
        if (const JsonValue* comps = m.value.Get("components"))
            BuildComponents(*comps, *target, targetPath, /*instance=*/true);
        if (const JsonValue* children = m.value.Get("children")) {
            index.Forget(target->transform());
            BuildChildren(*children, *target, targetPath);
        }
    }
}

// Walks child names downward from the instance. "Frame/Close" has its slash at 5, so the steps are
// "Frame" and then "Close" from position 6, which has no slash after it and ends the walk. An
// empty path, a leading or trailing slash and a double slash all give an empty step and are
// refused. "." and ".." have no special meaning here.
GameObject* Builder::FindDescendant(GameObject& instance, std::string_view path, ChildIndex& index,
                                    std::string& why) {
    GameObject* cur = &instance;
    size_t pos = 0;
    while (true) {
        size_t slash = path.find('/', pos);
        std::string_view step =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (step.empty()) {
            why = fmt::format(
                "no descendant at \"{}\": the path has an empty step (steps are child names "
                "joined by \"/\", from the instance root)",
                path);
            return nullptr;
        }
        GameObject* next = index.Find(cur->transform(), step);
        if (!next) {
            why = fmt::format("no descendant at \"{}\": \"{}\" has no child \"{}\"", path, cur->name(), step);
            return nullptr;
        }
        cur = next;
        if (slash == std::string_view::npos) return cur;
        pos = slash + 1;
    }
}

// The object's own keys. Only keys present in the file are applied, so an instance keeps its template's
// values for the others.
void Builder::ApplyHeader(const JsonValue& j, GameObject& go, const std::string& path) {
    // name is read but not applied in this function; BuildObject and ApplyOverrides set it, the
    // latter because it must update its index first.
    struct Header {
        std::string name, tag;
        bool active = true;
        Vector3 position, scale = Vector3::one();
        Quaternion rotation;
        void Reflect(Reflector& r) {
            r("name", name);
            r("tag", tag);
            r("active", active);
            r("position", position);
            r("rotation", rotation);
            r("scale", scale);
        }
    } h;
    Transform& t = go.transform();
    // Starting from the object's current values is what keeps a template's settings: a key that is
    // absent leaves the value as it was, and writing it back changes nothing.
    h.position = t.localPosition();
    h.rotation = t.localRotation();
    h.scale = t.localScale();
    h.active = go.activeSelf();
    h.tag = go.tag();
    // Unknown keys are reported by the caller, against the full list, so no Finish here.
    reader_.Begin(j, path, {});
    h.Reflect(reader_);

    const ContentSettings& settings = ContentSettings::Current();
    // Only a changed tag is checked against the settings. An unlisted tag is reported and the old
    // one stays.
    if (h.tag != go.tag()) {
        if (settings.IsTag(h.tag))
            go.SetTag(h.tag);
        else
            Problem(ContentProblemKind::BadValue, path, "tag",
                    fmt::format("\"{}\" is not a tag; tags are listed in settings.json", h.tag));
    }
    // Handled outside Reflect because a layer may be given as a name or as a number.
    if (const JsonValue* layer = j.Get("layer")) {
        if (layer->is_string()) {
            int l = settings.NameToLayer(layer->str());
            if (l >= 0)
                go.SetLayer(l);
            else
                Problem(
                    ContentProblemKind::BadValue, path, "layer",
                    fmt::format("\"{}\" is not a layer; layers are named in settings.json", layer->str()));
        } else if (int64_t n = -1; layer->integer(n) && n >= 0 && n <= 31) {
            go.SetLayer(static_cast<int>(n));
        } else {
            // Separates a wrong number from a wrong kind of value: 40 is a BadValue, while true is
            // a WrongType.
            Problem(layer->is_number() ? ContentProblemKind::BadValue : ContentProblemKind::WrongType, path,
                    "layer", fmt::format("expected a layer name or a number 0..31, got {}", layer->Dump()));
        }
    }
    t.SetLocalPosition(h.position);
    t.SetLocalRotation(h.rotation);
    t.SetLocalScale(h.scale);
    // Done last, so whatever the switch sets off already finds the final tag, layer and transform.
    if (h.active != go.activeSelf()) go.SetActive(h.active);
}

// Creates or matches the components of one object and queues their fields for ReadFields; no field
// is read here. A bad entry is reported and skipped. With instance set, an entry first tries to
// take over a component the object already has.
void Builder::BuildComponents(const JsonValue& list, GameObject& go, size_t pathIndex, bool instance) {
    // This reference stays valid because nothing in this function adds to paths_.
    const std::string& path = paths_[pathIndex];
    if (!list.is_array()) {
        Problem(ContentProblemKind::WrongType, path, "components",
                fmt::format("expected an array of components, got {}", list.TypeName()));
        return;
    }
    std::unordered_map<const TypeInfo*, size_t> usedOfType;  // instances: overrides matched per type so far
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonValue& entry = list[i];
        std::string field = fmt::format("components[{}]", i);
        if (!entry.is_object()) {
            Problem(ContentProblemKind::WrongType, path, field,
                    fmt::format("expected an object {{\"type\": ..., fields...}}, got {}", entry.TypeName()));
            continue;
        }
        const JsonValue* t = entry.Get("type");
        if (!t) {
            Problem(ContentProblemKind::MissingField, path, field + ".type", "a component needs a \"type\"");
            continue;
        }
        if (!t->is_string()) {
            Problem(ContentProblemKind::WrongType, path, field + ".type",
                    fmt::format("expected a component type name, got {}", t->TypeName()));
            continue;
        }
        std::string typeName(t->str());
        // Compared by name before the registry lookup so the author is told which keys to use
        // instead. The later IsA test catches types derived from Transform.
        if (typeName == Transform::StaticType().name) {
            Problem(ContentProblemKind::BadValue, path, field + ".type",
                    "every object has its Transform; set it with position, rotation and scale");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) {
            Problem(ContentProblemKind::UnknownComponent, path, field + ".type",
                    fmt::format("unknown component type \"{}\"", typeName));
            continue;
        }
        if (type->IsA(Transform::StaticType())) {
            Problem(ContentProblemKind::BadValue, path, field + ".type",
                    "an object has exactly one Transform");
            continue;
        }
        Component* c = nullptr;
        if (instance) {
            // The n-th entry of a type takes the n-th matching component. With two such components
            // on the template and three entries, wanted is 0, 1 and 2: the first two entries
            // override, and the third finds nothing and is added.
            size_t wanted = usedOfType[type]++;
            // wanted goes down only on a type match, because && skips the decrement otherwise. For
            // wanted 1, the first match compares 1 and leaves 0, and the second compares 0 and is
            // taken.
            for (auto& existing : go.components())
                if (existing->GetType().IsA(*type) && wanted-- == 0) {
                    c = existing.get();
                    break;
                }
        }
        if (!c) {
            // Tested only when a component has to be created. An instance entry may therefore name
            // a type without a factory, as long as the object already has a component derived from
            // it.
            if (!type->factory) {
                Problem(ContentProblemKind::UnknownComponent, path, field + ".type",
                        fmt::format("\"{}\" is not a concrete component class", typeName));
                continue;
            }
            c = go.AddComponent(*type);
        }
        // Queues the component with the object that owns it, which becomes the starting point for
        // its relative reference paths.
        if (c) pending_.push_back({c, &entry, pathIndex, &go});
    }
}

// Resolves a reference path. A leading "/" starts at a root of this file, anything else at owner_.
// For "../Sibling" on "/Root/Child", the step ".." moves to Root and "Sibling" is then looked up
// among Root's children. "/" alone, a trailing slash and a double slash give an empty step and
// fail.
GameObject* Builder::FindPath(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "an empty path names no object";
        return nullptr;
    }
    bool absolute = path.front() == '/';
    GameObject* cur = absolute ? nullptr : owner_;
    size_t pos = absolute ? 1 : 0;
    bool first = true;
    while (true) {
        size_t slash = path.find('/', pos);
        std::string seg = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (seg.empty()) {
            why = fmt::format("no object at \"{}\": the path has an empty step", path);
            return nullptr;
        }
        // Only the first step of an absolute path is a root name; later steps are looked up as
        // children or as "." and "..".
        if (absolute && first) {
            cur = FindRoot(seg);
            if (!cur) {
                why = fmt::format("no object at \"{}\": there is no root object \"{}\"", path, seg);
                return nullptr;
            }
        } else if (seg == ".") {
        } else if (seg == "..") {
            // This test must come before the step up, since a real root has no parent to follow.
            if (!cur || IsRoot(*cur)) {
                why = fmt::format("no object at \"{}\": \"..\" goes above a root object", path);
                return nullptr;
            }
            cur = &cur->transform().parent()->gameObject();
        } else {
            // Safe to keep across calls only while the tree is fixed, which holds during
            // ReadFields: prefabs loaded by a reference build trees of their own.
            GameObject* next = refChildren_.Find(cur->transform(), seg);
            if (!next) {
                why = fmt::format("no object at \"{}\": \"{}\" has no child \"{}\"", path, cur->name(), seg);
                return nullptr;
            }
            cur = next;
        }
        first = false;
        if (slash == std::string::npos) return cur;
        pos = slash + 1;
    }
}

// Roots may share a name; emplace keeps the one that stands first in the file. In a prefab the
// single root is the prefab's own, so absolute paths there begin with its name.
GameObject* Builder::FindRoot(std::string_view name) {
    // Fields are read after every object exists, so the roots no longer change when this is first asked.
    if (rootsByName_.empty())
        for (GameObject* r : roots_) rootsByName_.emplace(r->name(), r);
    auto it = rootsByName_.find(name);
    return it == rootsByName_.end() ? nullptr : it->second;
}

// The declared type of the field decides how the value is read: a resource kind takes a resource
// name, while objects and components take a path or {"prefab": "Name"}. out is written only on
// success.
bool Builder::Resolve(const JsonValue& value, const TypeInfo& type, RefBase& out, ContentProblemKind& kind,
                      std::string& message) {
    // Object is compared by identity, not with IsA, because resource kinds derive from Object as
    // well and must fall through to the resource branch.
    bool wantsObject = type.IsA(GameObject::StaticType()) || &type == &Object::StaticType();
    bool wantsComponent = type.IsA(Component::StaticType());
    if (!wantsObject && !wantsComponent) {
        // A resource kind (TextAsset, clips, ...): named by its resource name.
        if (!value.is_string()) {
            kind = ContentProblemKind::WrongType;
            message = fmt::format("expected the name of a {}, got {}", type.name, value.TypeName());
            return false;
        }
        std::string name(value.str());
        std::string why;
        // Passing why keeps LoadAsset from logging; the reason becomes part of the problem for
        // this field.
        Object* o = Resources::LoadAsset(type, name, &why);
        if (!o) {
            message = fmt::format("no {} \"{}\": {}", type.name, name, why);
            return false;
        }
        out = RefBase(o);
        return true;
    }

    GameObject* go = nullptr;
    std::string shownAs;
    // Requires exactly one key, so an object with further keys beside "prefab" is rejected rather
    // than half read.
    const JsonValue* prefab = value.is_object() && value.size() == 1 ? value.Get("prefab") : nullptr;
    if (value.is_string()) {
        std::string path(value.str());
        shownAs = fmt::format("\"{}\"", path);
        go = FindPath(path, message);
        if (!go) return false;
    } else if (prefab && prefab->is_string()) {
        std::string name(prefab->str());
        shownAs = fmt::format("prefab \"{}\"", name);
        std::vector<ContentProblem> prefabProblems;
        ContentProblemKind failure = ContentProblemKind::BrokenPrefab;
        // The reference points at the template root itself, not at a copy. This runs while the
        // file's own prefab is still in state Loading, so a prefab that names itself here gets
        // PrefabCycle.
        go = SceneLoader::LoadPrefab(name, prefabProblems, &failure);
        if (!go) {
            kind = failure;
            message = failure == ContentProblemKind::UnknownPrefab
                          ? fmt::format("there is no prefab \"{}\"", name)
                          : fmt::format("prefab \"{}\" cannot be loaded", name);
            // Only a broken prefab adds its own problems; for the other failures the message above
            // says enough.
            if (failure == ContentProblemKind::BrokenPrefab)
                problems_.insert(problems_.end(), prefabProblems.begin(), prefabProblems.end());
            return false;
        }
    } else {
        kind = ContentProblemKind::WrongType;
        message = fmt::format(
            "expected an object path (\"/Root/Child\", \"../Sibling\") or {{\"prefab\": \"Name\"}}, "
            "got {}",
            value.is_object() ? "another object" : value.TypeName());
        return false;
    }
    if (wantsObject) {
        out = RefBase(go);
        return true;
    }
    // For a component field, the first component of the named object that is of the type or
    // derived from it is taken. Its children are not searched.
    for (auto& c : go->components())
        if (c->GetType().IsA(type)) {
            out = RefBase(c.get());
            return true;
        }
    message = fmt::format("{} has no {} component", shownAs, type.name);
    return false;
}

// Shared by BuildScene, which passes no container, and CheckScene, which builds under one. Returns
// true only if this call found no problem; problems already in the caller's list do not count.
bool BuildSceneFile(const std::string& name, Transform* container, std::vector<ContentProblem>& problems) {
    std::string file = SceneLoader::ScenePath(name);
    std::vector<ContentProblem> found;
    std::shared_ptr<const JsonDocument> loaded;
    if (!ContentFile::IsSafeName(name)) {
        found.push_back({ContentProblemKind::BadValue, name, 0, 0, {}, {}, "not a usable scene name"});
    } else if (!(loaded = ContentFile::LoadDocument(file, found))) {
        // Replaces the general text for a missing file with one that names the scene and the
        // expected path.
        if (!found.empty() && found.back().kind == ContentProblemKind::FileMissing)
            found.back().message = fmt::format("scene \"{}\" has no file (expected {})", name, file);
    } else if (const JsonDocument& doc = *loaded; !doc.root().is_object()) {
        found.push_back({ContentProblemKind::WrongType,
                         file,
                         0,
                         0,
                         {},
                         {},
                         fmt::format("expected {{\"objects\": [...]}}, got {}", doc.root().TypeName())});
    } else {
        // Writes into found, the same list that is tested below. The document outlives the Builder
        // because loaded is declared further out.
        Builder b(file, found);
        for (const JsonMember& m : doc.root().fields())
            if (m.key != "objects")
                b.Problem(ContentProblemKind::UnknownField, {}, std::string(m.key),
                          "unknown field; a scene file has \"objects\"");
        const JsonValue* objects = doc.root().Get("objects");
        if (!objects) {
            b.Problem(ContentProblemKind::MissingField, {}, "objects",
                      "a scene file needs \"objects\": [...]");
        } else if (!objects->is_array()) {
            b.Problem(ContentProblemKind::WrongType, {}, "objects",
                      fmt::format("expected an array of objects, got {}", objects->TypeName()));
        } else {
            for (size_t i = 0; i < objects->size(); ++i) {
                if (!(*objects)[i].is_object()) {
                    b.Problem(ContentProblemKind::WrongType, {}, fmt::format("objects[{}]", i),
                              fmt::format("expected an object, got {}", (*objects)[i].TypeName()));
                    continue;
                }
                b.BuildRoot((*objects)[i], container, false, "GameObject");
            }
            // Runs even if building found problems, so one load reports bad fields along with bad
            // objects.
            b.ReadFields();
            // found also holds problems from nested prefabs and references, so OnLoaded runs only
            // when all of them were resolved.
            if (found.empty()) b.RunOnLoaded();
        }
    }
    bool ok = found.empty();
    problems.insert(problems.end(), found.begin(), found.end());
    return ok;
}

// Returns a complete template root or null. There is no partial result: a single problem found
// while building destroys the tree.
GameObject* BuildPrefabFile(const std::string& name, std::vector<ContentProblem>& problems) {
    std::string file = SceneLoader::PrefabPath(name);
    std::shared_ptr<const JsonDocument> loaded = ContentFile::LoadDocument(file, problems);
    if (!loaded) return nullptr;
    const JsonDocument& doc = *loaded;
    if (!doc.root().is_object()) {
        problems.push_back({ContentProblemKind::WrongType,
                            file,
                            0,
                            0,
                            {},
                            {},
                            fmt::format("expected the prefab's root object, got {}", doc.root().TypeName())});
        return nullptr;
    }
    // Problems are judged by growth, not by emptiness, since the list belongs to the caller and
    // may already hold some.
    size_t before = problems.size();
    Builder b(file, problems);
    GameObject* root = nullptr;
    // If ReadFields or OnLoaded throws, the root already exists and would otherwise stay behind.
    // The exception then travels on to LoadPrefab, which records it as a failure of this prefab.
    try {
        root = b.BuildRoot(doc.root(), nullptr, true, BaseName(name));
        b.ReadFields();
        if (problems.size() == before) b.RunOnLoaded();
    } catch (...) {
        if (root) DestroyImmediate(root);
        throw;
    }
    if (problems.size() != before) {
        DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

}  // namespace

std::string SceneLoader::ScenePath(const std::string& name) {
    return ContentFile::PathOf("scenes", name, ".json");
}
std::string SceneLoader::PrefabPath(const std::string& name) {
    return ContentFile::PathOf("prefabs", name, ".json");
}

bool SceneLoader::BuildScene(const std::string& name, std::vector<ContentProblem>& problems) {
    return BuildSceneFile(name, nullptr, problems);
}

// A trial load: the roots are built under a temporary template and destroyed again. It takes the
// same path as a real load, so fields are read and OnLoaded runs when there are no problems. An
// exception derived from std::exception becomes a problem and gives false.
bool SceneLoader::CheckScene(const std::string& name, std::vector<ContentProblem>& problems) {
    Ref<GameObject> container(GameObject::CreateTemplate("<check " + name + ">"));
    bool ok = false;
    try {
        ok = BuildSceneFile(name, &container->transform(), problems);
    } catch (const std::exception& e) {
        problems.push_back({ContentProblemKind::BadValue,
                            ScenePath(name),
                            0,
                            0,
                            {},
                            {},
                            fmt::format("loading stopped by an exception: {}", e.what())});
    }
    // The container is held by a Ref, so this test skips the call if it was destroyed during the
    // load.
    if (container) DestroyImmediate(container.get());
    return ok;
}

// Returns the one template root per name for this session, building it on first request. Failures
// are cached too, with their problems. failure is written only when null is returned, so callers
// set a default first.
GameObject* SceneLoader::LoadPrefab(const std::string& name, std::vector<ContentProblem>& problems,
                                    ContentProblemKind* failure) {
    auto fail = [&](ContentProblemKind kind) -> GameObject* {
        if (failure) *failure = kind;
        return nullptr;
    };
    // Adds nothing to problems; the caller words the message from failure. The name is refused
    // before an entry is made for it.
    if (!ContentFile::IsSafeName(name)) return fail(ContentProblemKind::BadValue);
    auto& cache = Engine::Get().GetOrAddSubsystem<PrefabCache>();
    auto [it, inserted] = cache.entries.try_emplace(name);
    PrefabCache::Entry& e = it->second;
    if (!inserted) {
        switch (e.state) {
            // If A holds an instance of B and B one of A, building B asks for A while A is
            // Loading. B gets a PrefabCycle problem and fails as BrokenPrefab, and then A fails
            // the same way because of B.
            case PrefabCache::State::Loading:
                return fail(ContentProblemKind::PrefabCycle);
            case PrefabCache::State::Failed:
                // Repeats the stored problems, so each caller gets the full reason without the
                // file being read again.
                problems.insert(problems.end(), e.problems.begin(), e.problems.end());
                return fail(e.failure);
            case PrefabCache::State::Loaded:
                if (e.root) return e.root.get();
                break;  // the template was destroyed by hand: load it again
        }
    }
    // Needed for a reload, where the entry still says Loaded; without it a cycle would not be
    // noticed.
    e.state = PrefabCache::State::Loading;
    std::vector<ContentProblem> found;
    GameObject* root = nullptr;
    try {
        root = BuildPrefabFile(name, found);
    } catch (const std::exception& ex) {
        found.push_back({ContentProblemKind::BadValue,
                         PrefabPath(name),
                         0,
                         0,
                         {},
                         {},
                         fmt::format("loading stopped by an exception: {}", ex.what())});
    }
    if (root) {
        e.state = PrefabCache::State::Loaded;
        e.root = root;
        return root;
    }
    e.state = PrefabCache::State::Failed;
    // UnknownPrefab means that this prefab's own file is missing. If the file exists but holds an
    // instance of a missing prefab, the problem recorded for it has kind UnknownPrefab, not
    // FileMissing, so the outer prefab counts as BrokenPrefab.
    e.failure = found.size() == 1 && found.front().kind == ContentProblemKind::FileMissing
                    ? ContentProblemKind::UnknownPrefab
                    : ContentProblemKind::BrokenPrefab;
    if (e.failure == ContentProblemKind::UnknownPrefab)
        found.front().message =
            fmt::format("there is no prefab \"{}\" (expected {})", name, PrefabPath(name));
    // Stored after the message has been reworded, so later requests show the same text as the
    // first.
    e.problems = found;
    problems.insert(problems.end(), found.begin(), found.end());
    return fail(e.failure);
}

// Matches only the template root itself. A live copy, a child of the template or a template that
// is not in the cache gives an empty name. Entries that failed hold a null root and cannot match.
std::string SceneLoader::PrefabNameOf(const GameObject& root) {
    if (!root.isTemplate() || !Engine::Exists()) return {};
    if (auto* cache = Engine::Get().GetSubsystem<PrefabCache>())
        for (auto& [name, e] : cache->entries)
            if (e.root.get() == &root) return name;
    return {};
}

// The provider only decides whether this loader answers for a name; the file is read when the
// returned builder runs. The builder captures name by value because it is called after the
// provider has returned.
void SceneLoader::InstallSceneProvider() {
    SceneManager::SetSceneProvider([](const std::string& name) -> SceneBuilder {
        std::error_code ec;
        bool hasFile = ContentFile::IsSafeName(name) && std::filesystem::is_regular_file(ScenePath(name), ec);
        // A scene in the build list gets a builder even without a file, so running it reports the
        // missing file and the expected path. With neither, the empty builder says that the name
        // is not handled here.
        if (!hasFile && !ContentSettings::Current().InBuildList(name)) return {};
        return [name](std::string& error) {
            std::vector<ContentProblem> problems;
            bool ok = BuildScene(name, problems);
            if (!ok) error = DescribeAll(problems);
            return ok;
        };
    });
}

}  // namespace engine
