// JsonWriter: the Reflector that writes a component's (or record's) fields as JSON, in the same forms
// JsonReader accepts, so a dumped component can be read back. Floats are written with the shortest text that
// reads back to the same float (0.1f is 0.1, not 0.10000000149011612); rotations as Euler degrees rounded to
// 1e-4 degree. References are written by the RefNamer; the default one writes an object's absolute path
// ("/Canvas/HUD"; a component reference names its object), {"prefab": "Name"} for a prefab template and the
// resource name for other loaded resources; null for a null or destroyed target.
//
// Text writes a value as indented JSON text for people to read (--dump, files a tool writes): the layout of
// nlohmann's dump(indent), except that a short array of numbers (a position, a colour) stays on one line.
#pragma once

#include "engine/core/Reflect.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class JsonWriter final : public Reflector {
public:
    class RefNamer {
    public:
        virtual ~RefNamer() = default;
        virtual nlohmann::json Name(const Object& target, const TypeInfo& type) = 0;
    };

    // `out` becomes an object holding the fields. The namer (if any) must outlive the writer.
    explicit JsonWriter(nlohmann::json& out, RefNamer* namer = nullptr);

    // {"type": "<class>", fields...}
    static nlohmann::json WriteComponent(const Component& c, RefNamer* namer = nullptr);
    // The default reference form of `target` (see the header comment).
    static nlohmann::json DefaultRefName(const Object& target);
    static double Number(float f);
    // Indented text of `value`, arrays of at most kShortArray numbers on one line: "[0, 2, -17.5]".
    static constexpr size_t kShortArray = 4;
    static std::string Text(const nlohmann::json& value, int indent = 1);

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
    nlohmann::json& Put(const char* name, nlohmann::json value);

    // Only the top is ever modified, so pointers to the outer containers stay valid.
    std::vector<nlohmann::json*> stack_;
    RefNamer* namer_;
};

}  // namespace engine
