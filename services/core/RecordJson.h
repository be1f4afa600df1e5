// JSON text to and from the service layer's plain records (configuration documents, the game-data record).
//
// Reading is tolerant: a key that is absent keeps the field's default; a value of the wrong type, an
// unknown enum number or a key the record does not know is reported in `problems` (one line each) and the
// rest is still read. Only text that is not a JSON object fails the read as a whole. Enumerations are
// written as their integer values, as the documents carry them.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/JsonReader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class RecordJsonWriter final : public engine::Reflector {
public:
    explicit RecordJsonWriter(nlohmann::json& out);

    template <class T>
    static nlohmann::json Write(T& record) {
        nlohmann::json j = nlohmann::json::object();
        RecordJsonWriter w(j);
        record.Reflect(w);
        return j;
    }

    void Visit(const char* name, bool& v) override;
    void Visit(const char* name, int& v) override;
    void Visit(const char* name, float& v) override;
    void Visit(const char* name, std::string& v) override;
    void Visit(const char*, engine::Vector2&) override {}
    void Visit(const char*, engine::Vector3&) override {}
    void Visit(const char*, engine::Vector4&) override {}
    void Visit(const char*, engine::Color&) override {}
    void Visit(const char*, engine::Quaternion&) override {}
    void VisitEnum(const char* name, int& v, engine::EnumNames names) override;
    void VisitRef(const char*, engine::RefBase&, const engine::TypeInfo&) override {}
    bool BeginList(const char* name, size_t& size) override;
    void EndList() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

private:
    nlohmann::json& Put(const char* name, nlohmann::json value);
    std::vector<nlohmann::json*> stack_;
};

// Appends "<source>: key "<path>" is missing" for every key of `expected` (a written record) that `actual`
// lacks, looking into nested records that are present.
void ReportMissingKeys(const nlohmann::json& expected, const engine::JsonValue& actual, const std::string& path,
                       const std::string& source, std::vector<std::string>& problems);

// Reads `text` into `record` (which keeps its defaults where the text says nothing). False when the text is
// not a JSON object; `source` names the text in the problem lines.
template <class T>
bool ReadRecordJson(std::string_view text, const std::string& source, T& record,
                    std::vector<std::string>& problems) {
    std::vector<engine::ContentProblem> found;
    engine::JsonDocument doc;
    const bool parsed = doc.Parse(text, source, found) && doc.root().type == engine::JsonValue::Type::Object;
    if (parsed) {
        engine::JsonReader reader(source, found);
        reader.ReadRecord(record, doc.root(), "", "");
        // Absent keys are allowed (they keep their defaults) but worth a line: a server document that lost a
        // key silently changes the game's behaviour.
        T defaults;
        ReportMissingKeys(RecordJsonWriter::Write(defaults), doc.root(), "", source, problems);
    } else if (found.empty()) {
        found.push_back({engine::ContentProblemKind::BadValue, source, 0, 0, "", "", "the text is not a JSON object"});
    }
    for (const auto& p : found) problems.push_back(p.Describe());
    return parsed;
}

}  // namespace game
