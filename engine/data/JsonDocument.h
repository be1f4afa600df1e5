// JsonDocument: a read-only JSON document whose values all live in one arena, the form in which content files
// (scenes, prefabs, settings) are read. A level is tens of thousands of JSON values; building and freeing
// them one allocation at a time cost more than everything else the loader does. nlohmann's SAX parser does
// the lexing and reports syntax errors; the values are stored flat (arrays and objects as contiguous runs),
// and objects keep their keys in file order. Duplicate keys: the last one wins, as with nlohmann::json.
//
// Nesting deeper than kMaxDepth is refused as a syntax error: the object trees built from content are walked
// recursively, and no real content comes near the limit.
#pragma once

#include "engine/data/ContentProblem.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

struct JsonValue {
    enum class Type : uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

    Type type = Type::Null;
    uint32_t count = 0;  // string length, element or member count
    union {
        bool b;
        int64_t i;
        uint64_t u;
        double d;
        const char* s;
        const JsonValue* elements;
        const JsonMember* members;
    };

    JsonValue() : i(0) {}

    bool is_null() const { return type == Type::Null; }
    bool is_boolean() const { return type == Type::Bool; }
    bool is_number_integer() const { return type == Type::Int || type == Type::Uint; }
    bool is_number_unsigned() const { return type == Type::Uint; }
    bool is_number() const { return type == Type::Int || type == Type::Uint || type == Type::Float; }
    bool is_string() const { return type == Type::String; }
    bool is_array() const { return type == Type::Array; }
    bool is_object() const { return type == Type::Object; }

    std::string_view str() const { return is_string() ? std::string_view(s, count) : std::string_view(); }
    double number() const;  // any number as a double; 0 for non-numbers
    // Integers (the parser gives non-negative ones as unsigned) within the int64 range.
    bool integer(int64_t& out) const;
    size_t size() const { return is_array() || is_object() ? count : 0; }
    std::span<const JsonValue> items() const;
    std::span<const JsonMember> fields() const;
    const JsonValue& operator[](size_t index) const { return elements[index]; }
    // The member named `key`, or null (also for non-objects).
    const JsonMember* Find(std::string_view key) const;
    const JsonValue* Get(std::string_view key) const;

    // "an integer", "a string", ... for messages.
    const char* TypeName() const;
    // Compact JSON text of the value, for messages.
    std::string Dump() const;
    nlohmann::json ToJson() const;
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

class JsonDocument {
public:
    static constexpr int kMaxDepth = 200;

    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    // False (with a SyntaxError problem naming `file`, line and column) when `text` is not JSON.
    bool Parse(std::string_view text, const std::string& file, std::vector<ContentProblem>& problems);
    const JsonValue& root() const { return root_; }

private:
    struct Arena;
    class Builder;
    std::unique_ptr<Arena> arena_;
    JsonValue root_;
};

}  // namespace engine
