/*
 * Runs a Reflect pass over parsed JSON: a Visit call takes its value from the frame on top of a
 * stack, checks it, and writes the field only if the check passes. BeginList and BeginRecord push
 * a frame for a nested array or object and the End calls pop it, so the stack also supplies the
 * path put into problems. Two lists shared by the open frames remember the names asked for and the
 * members found; from them an object's unknown keys are worked out when it closes. Begin must come
 * before the first Visit, and Finish ends the read.
 */
#include "engine/data/JsonReader.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {

JsonReader::JsonReader(std::string file, std::vector<ContentProblem>& problems, RefResolver* resolver)
    : file_(std::move(file)), problems_(problems), resolver_(resolver) {}

void JsonReader::Read(Component& c, const JsonValue& fields, std::string_view objectPath,
                      std::string_view fieldPrefix, std::initializer_list<std::string_view> skip) {
    Begin(fields, objectPath, fieldPrefix, skip);
    c.Reflect(*this);
    Finish();
}

// Drops what an earlier read left behind while the vectors keep their capacity. The top frame
// stores a pointer to `fields`, so the document must stay alive until Finish. That frame has no
// name because prefix_ already stands for it in paths.
void JsonReader::Begin(const JsonValue& fields, std::string_view objectPath, std::string_view fieldPrefix,
                       std::initializer_list<std::string_view> skip) {
    objectPath_ = objectPath;
    prefix_ = fieldPrefix;
    skip_.assign(skip.begin(), skip.end());
    frames_.clear();
    asked_.clear();
    seen_.clear();
    Push(&fields, nullptr);
}

void JsonReader::Finish() {
    // Unbalanced Begin/End calls from a Reflect would leave frames open; report against the top object
    // anyway.
    while (frames_.size() > 1) Pop();
    if (!frames_.empty()) ReportUnknownKeys();
    frames_.clear();
}

// The two begin marks record where this frame's entries in asked_ and seen_ start; whatever lies
// past them belongs to this frame or to one nested in it.
void JsonReader::Push(const JsonValue* value, const char* name) {
    size_t index = 0;
    // Take has already advanced `next`, so the element being opened is one behind it: for the
    // third element next is 3 and the index is 2.
    if (!frames_.empty() && frames_.back().value->is_array()) index = frames_.back().next - 1;
    frames_.push_back(Frame{value, name, index, 0, asked_.size(), seen_.size()});
}

// Cutting both lists back to the marks makes the parent's run the tail again. `f` refers into
// frames_, so pop_back has to come last.
void JsonReader::Pop() {
    const Frame& f = frames_.back();
    asked_.resize(f.askedBegin);
    seen_.resize(f.seenBegin);
    frames_.pop_back();
}

// Null means the field keeps its value: the key is absent, the array has run out, or no name was
// given inside an object. Callers then return without reporting a problem.
const JsonValue* JsonReader::Take(const char* name) {
    Frame& f = frames_.back();
    if (f.value->is_array()) {
        // A list element (name is null): the reader sized the vector from the array, so this stays in range.
        size_t i = f.next++;
        return i < f.value->size() ? &(*f.value)[i] : nullptr;
    }
    if (!name) return nullptr;
    // Recorded before the lookup, so an absent optional field still appears in the list of fields
    // shown for a misspelt key.
    asked_.push_back(name);
    const JsonMember* m = f.value->Find(name);
    if (!m) return nullptr;
    seen_.push_back(m);
    return &m->value;
}

// Frame 0 is skipped, since the prefix covers it. Prefix "Door", a list frame "keys", an unnamed
// element frame with index 1 and the name "color" give "Door.keys[1].color".
std::string JsonReader::FieldPath(const char* name) const {
    std::string p(prefix_);
    auto add = [&p](std::string_view s) {
        if (!p.empty()) p += '.';
        p += s;
    };
    for (size_t k = 1; k < frames_.size(); ++k) {
        const Frame& f = frames_[k];
        if (f.name)
            add(f.name);
        else
            p += fmt::format("[{}]", f.index);
    }
    // No name with an array on top means the value just taken is a plain element without a frame
    // of its own, so its index is next - 1.
    if (name)
        add(name);
    else if (!frames_.empty() && frames_.back().value->is_array())
        p += fmt::format("[{}]", frames_.back().next - 1);
    return p;
}

void JsonReader::Problem(ContentProblemKind kind, const char* name, std::string message) {
    problems_.push_back({kind, file_, 0, 0, std::string(objectPath_), FieldPath(name), std::move(message)});
}

void JsonReader::Reject(const char* field, const std::string& why) {
    // Called after the record visited its fields, so the record's own frame is on top.
    Problem(ContentProblemKind::BadValue, field, why);
}

namespace {
struct NameChecks {
    bool strict = false;
};
NameChecks& Checks() { return Engine::Get().State<NameChecks>(); }
}  // namespace

// Saving the earlier value lets scopes nest: with strict off at first, the inner one restores true
// and the outer one restores false.
JsonReader::StrictNames::StrictNames() : previous_(Checks().strict) { Checks().strict = true; }
JsonReader::StrictNames::~StrictNames() { Checks().strict = previous_; }

void JsonReader::RejectName(NameProblem kind, const char* field, const std::string& why) {
    switch (kind) {
        case NameProblem::UnknownMethod: return Problem(ContentProblemKind::UnknownMethod, field, why);
        case NameProblem::UnknownAction:
        case NameProblem::UnknownEventReceiver: {
            const ContentProblemKind k = kind == NameProblem::UnknownAction ? ContentProblemKind::UnknownAction
                                                                            : ContentProblemKind::UnknownEventReceiver;
            // Exists is tested first because Checks goes through Engine::Get. Without an engine
            // the name is only logged.
            if (Engine::Exists() && Checks().strict) return Problem(k, field, why);
            const ContentProblem p{k, file_, 0, 0, std::string(objectPath_), FieldPath(field), why};
            Debug::LogWarning("{}", p.Describe());
            return;
        }
    }
}

void JsonReader::WrongType(const char* name, const char* expected, const JsonValue& got) {
    Problem(ContentProblemKind::WrongType, name,
            fmt::format("expected {}, got {}", expected, got.TypeName()));
}

// Must run while the object's frame is on top and nested frames have been popped, so that seen_
// from seenBegin onward holds this object's members alone.
void JsonReader::ReportUnknownKeys() {
    const Frame& f = frames_.back();
    if (!f.value->is_object()) return;
    bool top = frames_.size() == 1;
    for (const JsonMember& m : f.value->fields()) {
        // Members are matched by address, not by key, so Find and fields() must refer to the same
        // stored members.
        if (std::find(seen_.begin() + static_cast<long>(f.seenBegin), seen_.end(), &m) != seen_.end())
            continue;
        // The skip list counts at the top level only; the same key inside a nested record is still
        // reported.
        if (top && std::find(skip_.begin(), skip_.end(), m.key) != skip_.end()) continue;
        std::string known;
        for (size_t k = f.askedBegin; k < asked_.size(); ++k)
            known += fmt::format("{}{}", known.empty() ? "" : ", ", asked_[k]);
        // Problem takes a null-terminated name and the key is a string_view, hence the copy.
        std::string key(m.key);
        Problem(ContentProblemKind::UnknownField, key.c_str(),
                known.empty() ? std::string("unknown field (this has no fields)")
                              : fmt::format("unknown field; the fields are {}", known));
    }
}

// All elements are checked before the first is written, and callers build their value only on
// true, so [1, "a", 3] leaves the field as it was. `out` needs room for maxCount floats; with
// fewer values its tail keeps what the caller put there.
bool JsonReader::ReadNumbers(const char* name, const JsonValue& j, float* out, size_t minCount,
                             size_t maxCount, const char* expected) {
    bool ok = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
    // Every element must fit a float: a double past its range would become infinity in the game.
    for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number() && std::fabs(j[i].number()) <= FLT_MAX;
    if (!ok) {
        Problem(ContentProblemKind::WrongType, name,
                fmt::format("expected {}, got {}", expected,
                            j.is_array() ? fmt::format("an array of {} values", j.size()) : j.TypeName()));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(j[i].number());
    return true;
}

void JsonReader::Visit(const char* name, bool& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (j->is_boolean())
        v = j->b;
    else
        WrongType(name, "true or false", *j);
}

void JsonReader::Visit(const char* name, int& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (!j->is_number_integer()) return WrongType(name, "an integer", *j);
    // Compared in 64 bits before the cast: 3000000000 is refused instead of wrapping to a negative
    // int.
    if (j->is_number_unsigned()) {
        if (j->u > static_cast<uint64_t>(INT_MAX))
            return Problem(ContentProblemKind::BadValue, name,
                           fmt::format("{} is too large for an integer field", j->u));
        v = static_cast<int>(j->u);
        return;
    }
    if (j->i < INT_MIN || j->i > INT_MAX)
        return Problem(ContentProblemKind::BadValue, name,
                       fmt::format("{} is out of the integer range", j->i));
    v = static_cast<int>(j->i);
}

void JsonReader::Visit(const char* name, float& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (!j->is_number()) return WrongType(name, "a number", *j);
    double d = j->number();
    // 1e39 is a finite double but lies above FLT_MAX (about 3.4e38), so it is refused. Integers
    // pass: 5 becomes 5.0f.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        return Problem(ContentProblemKind::BadValue, name, fmt::format("{} is out of the float range", d));
    v = static_cast<float>(d);
}

void JsonReader::Visit(const char* name, std::string& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (j->is_string())
        v.assign(j->str());
    else
        WrongType(name, "a string", *j);
}

void JsonReader::Visit(const char* name, Vector2& v) {
    const JsonValue* j = Take(name);
    float f[2];
    if (j && ReadNumbers(name, *j, f, 2, 2, "[x, y]")) v = Vector2(f[0], f[1]);
}

void JsonReader::Visit(const char* name, Vector3& v) {
    const JsonValue* j = Take(name);
    float f[3];
    if (j && ReadNumbers(name, *j, f, 3, 3, "[x, y, z]")) v = Vector3(f[0], f[1], f[2]);
}

void JsonReader::Visit(const char* name, Vector4& v) {
    const JsonValue* j = Take(name);
    float f[4];
    if (j && ReadNumbers(name, *j, f, 4, 4, "[x, y, z, w]")) v = Vector4(f[0], f[1], f[2], f[3]);
}

void JsonReader::Visit(const char* name, Color& v) {
    const JsonValue* j = Take(name);
    // Three values are enough, so [1, 0, 0] fills f[0] to f[2] and alpha stays 1.
    float f[4] = {1, 1, 1, 1};
    if (j && ReadNumbers(name, *j, f, 3, 4, "[r, g, b] or [r, g, b, a]")) v = Color(f[0], f[1], f[2], f[3]);
}

void JsonReader::Visit(const char* name, Quaternion& v) {
    const JsonValue* j = Take(name);
    float f[3];
    if (j && ReadNumbers(name, *j, f, 3, 3, "Euler degrees [x, y, z]"))
        v = Quaternion::Euler(f[0], f[1], f[2]);
}

void JsonReader::VisitEnum(const char* name, int& v, EnumNames names) {
    const JsonValue* j = Take(name);
    if (!j) return;
    // Called only on failure, so a valid value does not pay for building the list.
    auto members = [&] {
        std::string s;
        for (const EnumName& n : names) s += fmt::format("{}{}", s.empty() ? "" : ", ", n.name);
        return s;
    };
    if (j->is_string()) {
        std::string_view s = j->str();
        for (const EnumName& n : names)
            if (s == n.name) {
                v = n.value;
                return;
            }
        return Problem(
            ContentProblemKind::BadValue, name,
            fmt::format("\"{}\" is not a member; expected one of {} (or a member's number)", s, members()));
    }
    // The number must equal a member's value: with members 0 to 3, a 7 is a bad value. Whatever
    // integer() refuses falls through to the wrong-type report.
    if (int64_t i = 0; j->integer(i)) {
        for (const EnumName& n : names)
            if (i == n.value) {
                v = n.value;
                return;
            }
        return Problem(ContentProblemKind::BadValue, name,
                       fmt::format("{} is not the number of a member; expected one of {}", i, members()));
    }
    WrongType(name, "a member name or number", *j);
}

void JsonReader::VisitRef(const char* name, RefBase& r, const TypeInfo& type) {
    const JsonValue* j = Take(name);
    if (!j) return;
    // Handled before the resolver check, so a reference can be cleared even by a reader without a
    // resolver. An absent key, by contrast, leaves `r` as it was.
    if (j->is_null()) {
        r.Reset();
        return;
    }
    if (!resolver_)
        return Problem(ContentProblemKind::UnresolvedReference, name,
                       "references cannot be set in this file");
    ContentProblemKind kind = ContentProblemKind::UnresolvedReference;
    std::string message;
    // The resolver fills a temporary, so a failed attempt that already wrote to it cannot disturb
    // `r`. It may also replace the default problem kind.
    RefBase out;
    if (resolver_->Resolve(*j, type, out, kind, message))
        r = out;
    else
        Problem(kind, name, std::move(message));
}

// On false no frame was pushed and `size` is untouched, so EndList must not follow: it would close
// the enclosing frame. After true, each Take steps to the next element.
bool JsonReader::BeginList(const char* name, size_t& size) {
    const JsonValue* j = Take(name);
    if (!j) return false;
    if (!j->is_array()) {
        WrongType(name, "an array", *j);
        return false;
    }
    Push(j, name);
    size = j->size();
    return true;
}

void JsonReader::EndList() {
    // Frame 0 belongs to Begin and Finish, so a surplus End call leaves it in place.
    if (frames_.size() > 1) Pop();
}

bool JsonReader::BeginRecord(const char* name) {
    const JsonValue* j = Take(name);
    if (!j) return false;
    if (!j->is_object()) {
        WrongType(name, "an object", *j);
        return false;
    }
    Push(j, name);
    return true;
}

void JsonReader::EndRecord() {
    if (frames_.size() <= 1) return;
    // The report needs this frame's runs in asked_ and seen_ and its step in the path; Pop
    // discards them, so it comes second.
    ReportUnknownKeys();
    Pop();
}

}  // namespace engine
