/*
 * Implements the run-time side of weak handles and of lookup by name. Each object creates its
 * control block when built and clears the block's target when destroyed; handles share the block,
 * so it outlives the object and they read null. Types are found through one name-keyed map,
 * methods through the tables along a type's base chain, and the Convert overloads decide which
 * arguments a method accepts.
 */
#include "engine/core/Object.h"

#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
// Counts up from 1, so no object gets id 0, and ids of destroyed objects are not handed out again.
uint64_t g_nextId = 1;

// A function-local static is built on first use, so types can register during static
// initialization. The transparent comparator lets a string_view be looked up without making a
// string.
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, TypeInfo*, std::less<>> t;
    return t;
}
}  // namespace

void FatalNullRef(const char* typeName) {
    // A null handle dereferenced is a programming error; stop loudly instead of running on undefined memory.
    std::fprintf(stderr, "fatal: dereferenced a null or destroyed Ref<%s>\n", typeName);
    std::abort();
}

Object::Object() : block_(std::make_shared<RefBlock>()), id_(g_nextId++) { block_->target = this; }

Object::~Object() { block_->target = nullptr; }

const Method* MethodTable::Find(std::string_view name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

std::vector<std::string> MethodTable::Names() const {
    std::vector<std::string> out;
    out.reserve(methods_.size());
    for (const auto& [name, m] : methods_) out.push_back(name);
    return out;
}

bool MethodTable::Convert(const Arg& a, bool& out) {
    if (auto* b = std::get_if<bool>(&a)) return out = *b, true;
    if (auto* i = std::get_if<int>(&a)) return out = *i != 0, true;
    return false;
}
// Floats are cut towards zero, 2.9 to 2 and -2.9 to -2; strings are refused, not parsed.
bool MethodTable::Convert(const Arg& a, int& out) {
    if (auto* i = std::get_if<int>(&a)) return out = *i, true;
    if (auto* b = std::get_if<bool>(&a)) return out = *b ? 1 : 0, true;
    if (auto* f = std::get_if<float>(&a)) return out = static_cast<int>(*f), true;
    return false;
}
bool MethodTable::Convert(const Arg& a, float& out) {
    if (auto* f = std::get_if<float>(&a)) return out = *f, true;
    if (auto* i = std::get_if<int>(&a)) return out = static_cast<float>(*i), true;
    return false;
}
// A missing argument counts as the empty string, while numbers are refused.
bool MethodTable::Convert(const Arg& a, std::string& out) {
    if (auto* s = std::get_if<std::string>(&a)) return out = *s, true;
    if (std::holds_alternative<std::monostate>(a)) return out.clear(), true;
    return false;
}
void MethodTable::WrongArg(const std::string& name) {
    Debug::LogWarning("method '{}' called with an argument of the wrong type; call ignored", name);
}

const Method* TypeInfo::FindMethod(std::string_view methodName) const {
    // Starts at the most derived class, so its entry hides a base's method of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        if (const Method* m = t->methods.Find(methodName)) return m;
    return nullptr;
}

void TypeRegistry::Add(TypeInfo& t) {
    // emplace keeps the first entry: a second class with a taken name is logged and stays out of
    // the map.
    auto [it, inserted] = Types().emplace(t.name, &t);
    if (!inserted && it->second != &t) Debug::LogError("two component classes are registered as '{}'", t.name);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Types()) out.push_back(t);
    return out;
}

}  // namespace engine
