#include "services/core/RecordJson.h"

#include <fmt/format.h>

#include <string>

namespace game {

using nlohmann::json;

RecordJsonWriter::RecordJsonWriter(json& out) { stack_.push_back(&out); }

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
    if (stack_.size() > 1) stack_.pop_back();
}
void RecordJsonWriter::EndRecord() {
    if (stack_.size() > 1) stack_.pop_back();
}

}  // namespace game
