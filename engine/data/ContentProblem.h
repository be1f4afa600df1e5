// ContentProblem: one thing wrong in a content file (settings.json, a scene or a prefab), located by file,
// object path and field. Loaders collect every problem of a file instead of stopping at the first, so one
// run of --check-content lists them all. Callers tell problems apart by `kind`, never by the message text.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ContentProblemKind {
    FileMissing,          // the file does not exist or cannot be read
    SyntaxError,          // not JSON; `line` and `column` say where
    WrongType,            // a value of the wrong JSON type (a string where a number belongs, ...)
    UnknownField,         // a key the format or the component does not have (usually a typo)
    MissingField,         // a required key is absent
    BadValue,             // right type, unusable value: unknown enum member, tag or layer, out of range, or
                          // a value a record's own check rejects (a binding's unknown method)
    UnknownComponent,     // no registered component class has this type name
    UnknownPrefab,        // no content/prefabs/<Name>.json
    BrokenPrefab,         // the prefab exists but has problems of its own
    PrefabCycle,          // a prefab contains an instance of itself
    UnresolvedReference,  // a reference path or resource name that names nothing suitable
    BadOverride,          // a prefab instance's override path that names no descendant, or "overrides" on an
                          // object that is no prefab instance
    BadBase,              // a file built on a base it cannot use: an unknown base, or bases in a cycle
    UnknownMethod,        // a binding names a method its component class does not register
    UnknownAction,        // a binding passes an action name that no handler of the screen takes
    UnknownEventReceiver,  // an animation event calls a method no component of the animator's object registers
};

struct ContentProblem {
    ContentProblemKind kind = ContentProblemKind::BadValue;
    std::string file;
    int line = 0;  // 1-based; 0 when the problem is not tied to a text position
    int column = 0;
    std::string object;   // object path in the file ("/Canvas/HUD"); empty for file-level problems
    std::string field;    // "PlayerController.Players[2]", "layer", ...; empty when the whole object is meant
    std::string message;  // what is wrong and what would have been accepted

    // `scenes/Demo.json: object "/Canvas/HUD", field "Hud.Target": no object at path "../Missing"`
    // `scenes/Demo.json:3:17: JSON syntax error: ...`
    std::string Describe() const;
};

// One problem per line, for logs and --check-content.
std::string DescribeAll(const std::vector<ContentProblem>& problems);

}  // namespace engine
