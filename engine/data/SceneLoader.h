// SceneLoader: builds scenes (content/scenes/<Name>.json) and prefabs (content/prefabs/<Name>.json).
//
// Scene file:   { "objects": [ object, ... ] }                 the root objects, in order
// Prefab file:  object                                         the root; "name" defaults to the file name
// object:
//   { "name": "HUD", "tag": "Player", "layer": "UI" | 5, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],   local to the parent
//     "components": [ { "type": "PlayerController", "field": value, ... }, ... ],
//     "children": [ object, ... ] }
// prefab instance: an object with "prefab": "Name". It starts as a copy of the prefab; "name", "tag",
//   "layer", "active" and the transform keys replace the root's values; each "components" entry overrides
//   the fields of the root's component of that type (the n-th entry of a type overrides the n-th such
//   component) or, when the root has none, adds the component; "children" are added under the root.
//   "overrides": { "Frame/Close": { ... }, ... } reaches descendants: the key is a path of child names from
//   the instance root (through nested instances too: the template is flat), the value holds any of "name"
//   (a rename), "tag", "layer", "active", the transform keys, "components" and "children", applied to that
//   descendant exactly as the instance's own keys are applied to its root. Entries apply in file order,
//   after the root's keys and before the instance's "children". References in them are relative to the
//   descendant. A path that names nothing is a BadOverride problem naming the instance and the path.
//
// Field values are read by JsonReader. References are:
//   "/Canvas/HUD"       absolute: from a root object of this file (in a prefab: from the prefab's root)
//   "../Hand", "Sub/X"  relative to the object that holds the component; "." is that object, ".." its parent
//                       (never above a root of the file)
//   {"prefab": "Name"}  a prefab template (what Instantiate copies)
//   "Name"              for a Ref to a resource kind (TextAsset, clips, ...): the resource name
// A component reference names an object and takes its first component of the required type.
//
// Loading runs in three passes, so that references can point anywhere in the file: build every object and
// component (prefab instances copied), read every field (references resolved at once against the finished
// tree), then OnLoaded on every component in creation order. Nothing wakes during a load: scenes are built
// while the SceneManager builds them, prefabs are templates. Every problem is collected; a file with any
// problem is not used (a scene's objects are removed by the SceneManager, a prefab's template is destroyed
// and the failure remembered).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/ContentProblem.h"

#include <string>
#include <vector>

namespace engine {

class SceneLoader {
public:
    static std::string ScenePath(const std::string& name);
    static std::string PrefabPath(const std::string& name);

    // Builds the scene's objects. Call it while the SceneManager builds a scene (that is what the installed
    // provider does); false when there was any problem.
    static bool BuildScene(const std::string& name, std::vector<ContentProblem>& problems);
    // Loads the scene under a throw-away template root and removes it again: every problem, nothing woken.
    static bool CheckScene(const std::string& name, std::vector<ContentProblem>& problems);

    // The template root of a prefab, loaded once per engine session. On failure returns null and appends the
    // prefab's problems (those of the first attempt, remembered) to `problems`; `failure` tells why:
    // UnknownPrefab, BrokenPrefab, PrefabCycle or BadValue (a name that is not a safe relative path).
    static GameObject* LoadPrefab(const std::string& name, std::vector<ContentProblem>& problems,
                                  ContentProblemKind* failure = nullptr);
    // The prefab name of a template root that LoadPrefab returned; empty otherwise.
    static std::string PrefabNameOf(const GameObject& root);

    // Makes the SceneManager load names it has no builder for from content/scenes/. A name in the build list
    // without a file fails with an error naming the missing file.
    static void InstallSceneProvider();
};

}  // namespace engine
