// FieldReader: finds an integer field of another system's component by its reflected name, once, and reads it
// afterwards without any look-up. Used for the counters a rule only reads (a vehicle's `DamageCount`), so the
// rule needs nothing of that system but its content names.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace game {

class IntFieldFinder : public engine::Reflector {
public:
    explicit IntFieldFinder(const char* field) : field_(field) {}
    int* found = nullptr;

    void Visit(const char*, bool&) override {}
    void Visit(const char* name, int& v) override {
        if (name && std::strcmp(name, field_) == 0) found = &v;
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

// An integer field of the first component of a type on an object, found once. Reads empty when the object had
// no such component or field, or once that component is gone.
class IntField {
public:
    void Bind(const engine::GameObject& go, std::string_view type, const char* field) {
        owner_ = {};
        value_ = nullptr;
        for (const auto& c : go.components()) {
            if (c->GetType().name != type) continue;
            IntFieldFinder f(field);
            c->Reflect(f);
            if (f.found) owner_ = c.get(), value_ = f.found;
            return;
        }
    }
    std::optional<int> Read() const {
        if (!owner_ || !value_) return std::nullopt;
        return *value_;
    }

private:
    engine::Ref<engine::Component> owner_;
    int* value_ = nullptr;
};

}  // namespace game
