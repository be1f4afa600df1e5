// ClipProblem: one thing wrong in content/audio/clips.json, located by file, clip and field path
// ("layers[1].envelope.attack"). The reader collects every problem of the file instead of stopping at the
// first; a clip with any problem is left out of the library, the others stay usable.
#pragma once

#include <string>

namespace engine {

enum class ClipProblemKind {
    FileUnreadable,  // missing or unreadable file
    BadJson,         // not JSON, or the top level is not {"clips": {...}}
    MissingField,    // a required field is absent
    WrongType,       // a field has the wrong JSON type
    OutOfRange,      // a number outside its allowed range
    BadValue,        // a string that is not one of the allowed names, a malformed note, a broken pattern
    UnknownField,    // a key the format does not have (usually a typo)
};

struct ClipProblem {
    ClipProblemKind kind = ClipProblemKind::BadValue;
    std::string file;
    std::string clip;      // empty for problems of the whole file
    std::string field;     // path inside the clip; empty for problems of the whole clip or file
    std::string expected;  // what would have been accepted

    // "content/audio/clips.json: clip "Punch", field "layers[1].envelope.attack": expected a number in [0,
    // 60]"
    std::string Describe() const;
};

}  // namespace engine
