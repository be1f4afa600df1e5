/*
 * Turns a reflected record into a JSON tree and compares such a tree with a parsed document. The
 * writer keeps a stack of open containers; values go into the top one, and Begin and End calls
 * must pair up so that later fields land in the right parent.
 */
#include "services/core/RecordJson.h"

#include <fmt/format.h>

#include <string>

namespace game {

using nlohmann::json;

RecordJsonWriter::RecordJsonWriter(json& out) { stack_.push_back(&out); }

// An array ignores the name and appends; an object overwrites an earlier value of the same name.
// The returned reference stays valid on the stack because a parent gains nothing while its child
// is open.
json& RecordJsonWriter::Put(const char* name, json value) {
    json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    return top[name ? name : ""] = std::move(value);
}

void RecordJsonWriter::Visit(const char* name, bool& v) { Put(name, v); }
void RecordJsonWriter::Visit(const char* name, int& v) { Put(name, v); }
// Delays such as 30 or 0.5 s: the float's shortest decimal form, not its binary expansion.
void RecordJsonWriter::Visit(const char* name, float& v) { Put(name, std::stod(fmt::format("{}", v))); }
void RecordJsonWriter::Visit(const char* name, std::string& v) { Put(name, v); }
void RecordJsonWriter::VisitEnum(const char* name, int& v, engine::EnumNames) { Put(name, v); }

bool RecordJsonWriter::BeginList(const char* name, size_t&) {
    stack_.push_back(&Put(name, json::array()));
    return true;
}

bool RecordJsonWriter::BeginRecord(const char* name) {
    stack_.push_back(&Put(name, json::object()));
    return true;
}

void RecordJsonWriter::EndList() {
    // The root stays on the stack even after an unmatched end, since Put needs a top.
    if (stack_.size() > 1) stack_.pop_back();
}
void RecordJsonWriter::EndRecord() {
    if (stack_.size() > 1) stack_.pop_back();
}

void ReportMissingKeys(const json& expected, const engine::JsonValue& actual, const std::string& path,
                       const std::string& source, std::vector<std::string>& problems) {
    if (!expected.is_object() || actual.type != engine::JsonValue::Type::Object) return;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const std::string key = path.empty() ? it.key() : path + "." + it.key();
        const engine::JsonValue* v = actual.Get(it.key());
        // An absent record gives one line, such as "MenuAd.KestrunAd", and none for the keys
        // inside it.
        if (!v)
            problems.push_back(fmt::format("{}: key \"{}\" is missing", source, key));
        else
            ReportMissingKeys(it.value(), *v, key, source, problems);
    }
}

}  // namespace game
