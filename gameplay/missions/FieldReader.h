// FieldReader: reads one integer field of a component by its reflected name. Used for the counters of other
// game systems that a rule only reads (a vehicle's `DamageCount`), so the rule needs nothing of that system but
// its content names.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace game {

class IntFieldReader : public engine::Reflector {
public:
    explicit IntFieldReader(const char* field) : field_(field) {}
    std::optional<int> value;

    void Visit(const char*, bool&) override {}
    void Visit(const char* name, int& v) override {
        if (name && std::strcmp(name, field_) == 0) value = v;
    }
    void Visit(const char*, float&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, engine::Vector2&) override {}
    void Visit(const char*, engine::Vector3&) override {}
    void Visit(const char*, engine::Vector4&) override {}
    void Visit(const char*, engine::Color&) override {}
    void Visit(const char*, engine::Quaternion&) override {}
    void VisitEnum(const char*, int&, engine::EnumNames) override {}
    void VisitRef(const char*, engine::RefBase&, const engine::TypeInfo&) override {}
    bool BeginList(const char*, size_t&) override { return false; }
    void EndList() override {}
    bool BeginRecord(const char*) override { return false; }
    void EndRecord() override {}

private:
    const char* field_;
};

// The integer `field` of the first component of type `type` on `go`; empty when there is none.
inline std::optional<int> ReadIntField(const engine::GameObject& go, std::string_view type, const char* field) {
    for (const auto& c : go.components()) {
        if (c->GetType().name != type) continue;
        IntFieldReader r(field);
        c->Reflect(r);
        return r.value;
    }
    return std::nullopt;
}

}  // namespace game
