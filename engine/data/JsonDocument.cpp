/*
 * Parses JSON text into a compact tree of plain values whose strings, arrays and objects lie in an
 * arena owned by the document. Parse() lets nlohmann's SAX parser drive Builder, which gathers
 * children on a stack and copies each finished container into the arena. The JsonValue accessors
 * then read that memory without owning it, so a value must not outlive its document or the next
 * Parse() on it; ToJson() makes an independent copy.
 */
#include "engine/data/JsonDocument.h"

#include "engine/data/ContentFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_set>

namespace engine {

// Bump allocation in blocks; everything is freed with the document.
struct JsonDocument::Arena {
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* cur = nullptr;
    size_t left = 0;

    void* Allocate(size_t bytes, size_t align) {
        // The outer % makes the padding 0 for an address already aligned; at 5 past a multiple of
        // 8, align 8 gives (8 - 5) % 8 = 3.
        size_t pad = cur ? (align - reinterpret_cast<uintptr_t>(cur) % align) % align : 0;
        if (!cur || pad + bytes > left) {
            // At least 256 KiB; a larger request gets a block of its own size plus `align`, so it
            // fits after any padding. What was left of the former block is not used again.
            size_t size = std::max<size_t>(size_t{256} << 10, bytes + align);
            blocks.emplace_back(new std::byte[size]);
            cur = blocks.back().get();
            left = size;
            pad = (align - reinterpret_cast<uintptr_t>(cur) % align) % align;
        }
        std::byte* p = cur + pad;
        cur = p + bytes;
        left -= pad + bytes;
        return p;
    }
    // Raw memory, null for n = 0: no constructor or destructor runs, so T must need neither and
    // the caller has to fill it.
    template <class T>
    T* Array(size_t n) {
        return n ? static_cast<T*>(Allocate(n * sizeof(T), alignof(T))) : nullptr;
    }
};

// nlohmann's SAX events in, flat values out. Pending values of every open array or object sit on one stack;
// closing a container moves its run into the arena.
class JsonDocument::Builder {
public:
    explicit Builder(Arena& arena) : arena_(arena) {}

    bool null() { return Push(JsonValue()); }
    bool boolean(bool v) {
        JsonValue j;
        j.type = JsonValue::Type::Bool;
        j.b = v;
        return Push(j);
    }
    // The parser sends negative integers here and all others to number_unsigned(): -3 becomes Int,
    // 7 becomes Uint.
    bool number_integer(int64_t v) {
        JsonValue j;
        j.type = JsonValue::Type::Int;
        j.i = v;
        return Push(j);
    }
    bool number_unsigned(uint64_t v) {
        JsonValue j;
        j.type = JsonValue::Type::Uint;
        j.u = v;
        return Push(j);
    }
    bool number_float(double v, const std::string&) {
        JsonValue j;
        j.type = JsonValue::Type::Float;
        j.d = v;
        return Push(j);
    }
    // The text is copied because the parser reuses its buffer. `count` holds the length without
    // the closing NUL.
    bool string(std::string& v) {
        JsonValue j;
        j.type = JsonValue::Type::String;
        j.s = Copy(v);
        j.count = static_cast<uint32_t>(v.size());
        return Push(j);
    }
    bool binary(nlohmann::json::binary_t&) { return Push(JsonValue()); }  // not produced by the JSON format
    // Held until the value that follows arrives, through Push() or Open().
    bool key(std::string& k) {
        key_ = std::string_view(Copy(k), k.size());
        return true;
    }
    bool start_object(size_t) { return Open(true); }
    bool start_array(size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        errorByte_ = position;
        error_ = ex.what();
        return false;
    }

    JsonValue result() const { return values_.empty() ? JsonValue() : values_.front().value; }
    bool tooDeep() const { return tooDeep_; }
    size_t errorByte() const { return errorByte_; }
    const std::string& error() const { return error_; }

private:
    struct Level {
        bool object;
        size_t start;
        std::string_view key;  // this container's own key in its parent
    };

    const char* Copy(const std::string& s) {
        char* p = arena_.Array<char>(s.size() + 1);
        if (!p) return "";
        std::memcpy(p, s.data(), s.size());
        p[s.size()] = '\0';
        return p;
    }
    bool Push(const JsonValue& v) {
        values_.push_back({!levels_.empty() && levels_.back().object ? key_ : std::string_view(), v});
        return true;
    }
    // Returning false stops the parser without a call to parse_error(), so tooDeep_ is what tells
    // this failure apart. The limit also bounds the recursion of ToJson().
    bool Open(bool object) {
        if (levels_.size() >= static_cast<size_t>(kMaxDepth)) {
            tooDeep_ = true;
            return false;
        }
        // The key is saved now, as keys inside the new object overwrite key_.
        levels_.push_back(
            {object, values_.size(), !levels_.empty() && levels_.back().object ? key_ : std::string_view()});
        return true;
    }
    // Turns the children above level.start into one value. For {"a":[1,2]}, the ] finds 1 and 2 on
    // the stack, moves them into the arena and pushes one array under key "a"; the } then wraps
    // that entry as an object with one member.
    bool Close() {
        Level level = levels_.back();
        levels_.pop_back();
        size_t n = values_.size() - level.start;
        JsonValue j;
        j.count = static_cast<uint32_t>(n);
        if (level.object) {
            // Duplicate keys: the last one wins, as nlohmann::json does; keep file order otherwise. Small objects
            // (nearly all of them) compare keys directly; big ones go through a hash set, so an object with
            // tens of thousands of keys still loads in linear time.
            JsonMember* m = arena_.Array<JsonMember>(n);
            size_t kept = 0;
            if (n <= kSmallObject) {
                for (size_t i = level.start; i < values_.size(); ++i) {
                    const JsonMember& src = values_[i];
                    bool later = false;
                    for (size_t k = i + 1; k < values_.size() && !later; ++k) later = values_[k].key == src.key;
                    if (!later) m[kept++] = src;
                }
            } else {
                seen_.clear();
                seen_.reserve(n);
                later_.assign(n, false);
                // Going backwards, the first sight of a key is its last occurrence, so a failed
                // insert marks an earlier duplicate. Keys a, b, a give true, false, false, and the
                // members kept are b, a.
                for (size_t i = n; i-- > 0;) later_[i] = !seen_.insert(values_[level.start + i].key).second;
                for (size_t i = 0; i < n; ++i)
                    if (!later_[i]) m[kept++] = values_[level.start + i];
            }
            j.type = JsonValue::Type::Object;
            j.members = m;
            // Duplicates may leave the end of `m` unused, so the count is what was kept, not n.
            j.count = static_cast<uint32_t>(kept);
        } else {
            JsonValue* e = arena_.Array<JsonValue>(n);
            for (size_t i = 0; i < n; ++i) e[i] = values_[level.start + i].value;
            j.type = JsonValue::Type::Array;
            j.elements = e;
        }
        values_.resize(level.start);
        values_.push_back({level.key, j});
        return true;
    }

    static constexpr size_t kSmallObject = 16;

    Arena& arena_;
    std::unordered_set<std::string_view> seen_;  // scratch of the duplicate-key pass of big objects
    std::vector<bool> later_;
    std::vector<Level> levels_;
    std::vector<JsonMember> values_;  // pending values with their keys (empty inside arrays)
    std::string_view key_;
    bool tooDeep_ = false;
    size_t errorByte_ = 0;
    std::string error_;
};

// Defaulted here because destroying the owned Arena needs its full type, which is defined above.
JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::Parse(std::string_view text, const std::string& file,
                         std::vector<ContentProblem>& problems) {
    // A fresh arena frees everything from an earlier Parse(), so values taken from it are invalid
    // from here on. After a failure the root is null.
    arena_ = std::make_unique<Arena>();
    root_ = JsonValue();
    // The parser takes a NUL byte for the end of the input; bytes after it would be silently ignored.
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        // The offset is passed 1-based, like the position the parser reports: a NUL at offset 4 is
        // sent as 5.
        ContentFile::AddSyntaxError(text, file, static_cast<size_t>(static_cast<const char*>(nul) - text.data()) + 1,
                                    "a NUL byte (a JSON file holds text only)", problems);
        return false;
    }
    Builder b(*arena_);
    bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &b);
    if (ok) {
        root_ = b.result();
        return true;
    }
    if (b.tooDeep()) {
        problems.push_back({ContentProblemKind::SyntaxError,
                            file,
                            0,
                            0,
                            {},
                            {},
                            fmt::format("JSON syntax error: nesting deeper than {} levels", kMaxDepth)});
    } else {
        ContentFile::AddSyntaxError(text, file, b.errorByte(), b.error(), problems);
    }
    return false;
}

// Integers beyond 2^53 may be rounded; anything that is no number gives 0.
double JsonValue::number() const {
    switch (type) {
        case Type::Int:
            return static_cast<double>(i);
        case Type::Uint:
            return static_cast<double>(u);
        case Type::Float:
            return d;
        default:
            return 0;
    }
}

// Exact or nothing: a Uint above INT64_MAX and any Float, even 5.0, return false and leave `out`
// as it was.
bool JsonValue::integer(int64_t& out) const {
    if (type == Type::Int) return out = i, true;
    if (type == Type::Uint && u <= static_cast<uint64_t>(INT64_MAX))
        return out = static_cast<int64_t>(u), true;
    return false;
}

std::span<const JsonValue> JsonValue::items() const {
    return is_array() ? std::span<const JsonValue>(elements, count) : std::span<const JsonValue>();
}

std::span<const JsonMember> JsonValue::fields() const {
    return is_object() ? std::span<const JsonMember>(members, count) : std::span<const JsonMember>();
}

const JsonMember* JsonValue::Find(std::string_view key) const {
    if (!is_object()) return nullptr;
    for (uint32_t k = 0; k < count; ++k)
        if (members[k].key == key) return &members[k];
    return nullptr;
}

// Null means the key is absent or this is no object; a key whose value is JSON null gives a
// pointer to a Null value.
const JsonValue* JsonValue::Get(std::string_view key) const {
    const JsonMember* m = Find(key);
    return m ? &m->value : nullptr;
}

const char* JsonValue::TypeName() const {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Int:
        case Type::Uint:
            return "an integer";
        case Type::Float:
            return "a number";
        case Type::String:
            return "a string";
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
    }
    return "a value";
}

nlohmann::json JsonValue::ToJson() const {
    switch (type) {
        case Type::Null:
            return nullptr;
        case Type::Bool:
            return b;
        case Type::Int:
            return i;
        case Type::Uint:
            return u;
        case Type::Float:
            return d;
        case Type::String:
            return std::string(str());
        case Type::Array: {
            // Made explicitly, since a default nlohmann::json is null and an empty array would
            // come out as null.
            nlohmann::json a = nlohmann::json::array();
            for (const JsonValue& e : items()) a.push_back(e.ToJson());
            return a;
        }
        case Type::Object: {
            nlohmann::json o = nlohmann::json::object();
            // nlohmann::json sorts its keys by default, so file order is lost here and in Dump().
            for (const JsonMember& m : fields()) o[std::string(m.key)] = m.value.ToJson();
            return o;
        }
    }
    return nullptr;
}

std::string JsonValue::Dump() const { return ToJson().dump(); }

}  // namespace engine
