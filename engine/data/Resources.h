// Resources: loads content by name and keeps it for the session (the lifetime of the Engine).
//
//   Resources::Load<GameObject>("Enemy")   the prefab content/prefabs/Enemy.json as a template tree, which
//                                          Instantiate copies
//   Resources::Load<TextAsset>("Strings")  content/text/Strings, or Strings.txt / Strings.json / Strings.csv
//   Resources::Load<T>(name)               any kind whose module called Resources::RegisterLoader<T>
//
// A missing or broken resource returns null with a warning that says why (a broken prefab's warning lists
// its problems); the failure is remembered, so asking again does not re-read the file. Names are relative
// paths inside their folder ("UI/Button"); a name that could leave the content folder ("../x", "/etc/x") is
// refused. The same registered kinds can be named in content: a Ref<T> field of such a kind takes the
// resource name ("clip": "Punch").
#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/ContentProblem.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Resources {
public:
    // Makes a resource of a registered kind; on failure returns null and says why in `error`.
    using Loader = std::function<std::unique_ptr<Object>(const std::string& name, std::string& error)>;

    template <class T>
    static void RegisterLoader(
        std::function<std::unique_ptr<T>(const std::string& name, std::string& error)> load) {
        static_assert(std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> &&
                          !std::is_same_v<T, GameObject>,
                      "resources are Objects that are neither GameObjects nor components");
        RegisterLoader(
            T::StaticType(),
            [load = std::move(load)](const std::string& n, std::string& e) -> std::unique_ptr<Object> {
                return load(n, e);
            });
    }
    static void RegisterLoader(const TypeInfo& type, Loader loader);
    static bool HasLoader(const TypeInfo& type);

    template <class T>
    static Ref<T> Load(const std::string& name) {
        if constexpr (std::is_same_v<T, GameObject>)
            return Ref<GameObject>(LoadPrefab(name));
        else
            return Ref<T>(static_cast<T*>(LoadAsset(T::StaticType(), name)));
    }

    // The template root of a prefab, or null (with a warning). When `problems` is given the prefab's problems
    // (this load or the remembered ones) are appended to it instead of being logged.
    static GameObject* LoadPrefab(const std::string& name, std::vector<ContentProblem>* problems = nullptr);
    static Object* LoadAsset(const TypeInfo& type, const std::string& name, std::string* error = nullptr);

    // The name a prefab template root or a resource was loaded under; empty for anything else.
    static std::string NameOf(const Object& o);
};

}  // namespace engine
