// JsonReader: the Reflector that sets a component's (or record's) fields from a JSON object of content.
//
// Value forms (every field is optional; an absent key keeps the in-class default):
//   bool                 true / false
//   int                  an integer in the int range (3.0 is not an integer)
//   float                any finite number
//   string               a string
//   enum                 the member name ("EaseOutExpo") or its number
//   Vector2/3/4          [x, y] / [x, y, z] / [x, y, z, w]
//   Color                [r, g, b] or [r, g, b, a] (a defaults to 1)
//   Quaternion           [x, y, z] Euler degrees (applied Z, then X, then Y)
//   Ref<T>               null, or what the RefResolver accepts (paths, {"prefab": "Name"}, resource names)
//   std::vector<T>       an array of the element form
//   record               a JSON object of the record's own fields
// Every problem (wrong type, unknown key, unknown enum member, unresolved reference, a record's own Reject)
// is appended to the problem list with the file, the object path and the field path ("Type.list[2].field");
// reading goes on, so one pass reports everything.
//
// Field names passed to the Reflector must outlive the read (they are string literals in every Reflect). One
// reader can read many components in turn; it keeps its buffers, which matters for scenes of thousands.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/data/ContentProblem.h"
#include "engine/data/JsonDocument.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader final : public Reflector {
public:
    // Turns a non-null reference value into an object of `type` (or of a class derived from it).
    class RefResolver {
    public:
        virtual ~RefResolver() = default;
        virtual bool Resolve(const JsonValue& value, const TypeInfo& type, RefBase& out,
                             ContentProblemKind& kind, std::string& message) = 0;
    };

    // Without a resolver every non-null reference is a problem.
    JsonReader(std::string file, std::vector<ContentProblem>& problems, RefResolver* resolver = nullptr);

    // Reads every field of `c` from `fields` and reports keys no field asked for (except `skip`).
    // `objectPath` and `fieldPrefix` (the component type) locate problems; both must outlive the call.
    void Read(Component& c, const JsonValue& fields, std::string_view objectPath,
              std::string_view fieldPrefix, std::initializer_list<std::string_view> skip = {});
    template <class T>
    requires Record<T>
    void ReadRecord(T& record, const JsonValue& fields, std::string_view objectPath,
                    std::string_view fieldPrefix, std::initializer_list<std::string_view> skip = {}) {
        Begin(fields, objectPath, fieldPrefix, skip);
        record.Reflect(*this);
        Finish();
    }
    // The two halves of a read, for callers that visit fields themselves: Begin, then r("key", value)...,
    // then Finish, which reports the keys nothing asked for.
    void Begin(const JsonValue& fields, std::string_view objectPath, std::string_view fieldPrefix,
               std::initializer_list<std::string_view> skip = {});
    void Finish();

    void Reject(const char* field, const std::string& why) override;
    void RejectName(NameProblem kind, const char* field, const std::string& why) override;

    // While one is alive (in this engine), names that only warn when a game loads them (unknown actions and
    // event receivers) are problems: --check-content and tests hold one.
    class StrictNames {
    public:
        StrictNames();
        ~StrictNames();
        StrictNames(const StrictNames&) = delete;
        StrictNames& operator=(const StrictNames&) = delete;

    private:
        bool previous_;
    };

    void Visit(const char* name, bool& v) override;
    void Visit(const char* name, int& v) override;
    void Visit(const char* name, float& v) override;
    void Visit(const char* name, std::string& v) override;
    void Visit(const char* name, Vector2& v) override;
    void Visit(const char* name, Vector3& v) override;
    void Visit(const char* name, Vector4& v) override;
    void Visit(const char* name, Color& v) override;
    void Visit(const char* name, Quaternion& v) override;
    void VisitEnum(const char* name, int& v, EnumNames names) override;
    void VisitRef(const char* name, RefBase& r, const TypeInfo& type) override;
    bool BeginList(const char* name, size_t& size) override;
    void EndList() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

private:
    struct Frame {
        const JsonValue* value;
        const char* name;   // the field this frame is (null: a list element, or the top frame)
        size_t index;       // list elements: the element's index
        size_t next = 0;    // arrays: index of the next element
        size_t askedBegin;  // objects: this frame's runs in asked_ and seen_
        size_t seenBegin;
    };

    const JsonValue* Take(const char* name);
    void Push(const JsonValue* value, const char* name);
    void Pop();
    std::string FieldPath(const char* name) const;
    void Problem(ContentProblemKind kind, const char* name, std::string message);
    void WrongType(const char* name, const char* expected, const JsonValue& got);
    bool ReadNumbers(const char* name, const JsonValue& j, float* out, size_t minCount, size_t maxCount,
                     const char* expected);
    void ReportUnknownKeys();

    std::string file_;
    std::vector<ContentProblem>& problems_;
    RefResolver* resolver_;
    std::string_view objectPath_;
    std::string_view prefix_;
    std::vector<std::string_view> skip_;
    std::vector<Frame> frames_;
    std::vector<const char*> asked_;       // field names asked for, per open object frame
    std::vector<const JsonMember*> seen_;  // members taken, per open object frame
};

}  // namespace engine
