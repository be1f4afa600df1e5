/*
 * Builds a JSON tree from a Reflect pass and turns such trees into indented text. A stack of
 * pointers leads from the root object to the container being filled: Put stores a value in the top
 * one, BeginList and BeginRecord store an empty container and push it, and the End calls pop it.
 * References go through the namer when one is given and through DefaultRefName otherwise. Text
 * does not use the stack; it walks a finished value recursively.
 */
#include "engine/data/JsonWriter.h"

#include "engine/core/Component.h"
#include "engine/data/Resources.h"

#include <charconv>
#include <cmath>

namespace engine {

using nlohmann::json;

// An object passed in keeps its existing keys, apart from fields written again under the same
// name; any other value is replaced. The stack points into `out`, so `out` must outlive the
// writer.
JsonWriter::JsonWriter(json& out, RefNamer* namer) : namer_(namer) {
    if (!out.is_object()) out = json::object();
    stack_.push_back(&out);
}

double JsonWriter::Number(float f) {
    // Infinity and NaN have no decimal form to shorten; nlohmann dumps them as null.
    if (!std::isfinite(f)) return static_cast<double>(f);
    // Shortest decimal text of the float, read back as a double: the JSON shows what the float means.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = static_cast<double>(f);
    // Gives the double nearest to the short text: 0.3f becomes 0.3, where the plain cast gives
    // 0.30000001192092896. The cast remains as the fallback.
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

namespace {

bool ShortNumberArray(const json& v) {
    // An empty array is left to dump(), which writes []. Five numbers exceed kShortArray and go
    // one per line.
    if (!v.is_array() || v.empty() || v.size() > JsonWriter::kShortArray) return false;
    for (const json& e : v)
        if (!e.is_number()) return false;
    return true;
}

// The caller has already placed the value on its line, so only inner lines and the closing bracket
// are padded: at indent 2 and depth 1, by 4 and 2 spaces.
void WriteText(const json& v, int indent, int depth, std::string& out) {
    const std::string pad(static_cast<size_t>(indent * (depth + 1)), ' ');
    const std::string closePad(static_cast<size_t>(indent * depth), ' ');
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += json(it.key()).dump();
            out += ": ";
            WriteText(it.value(), indent, depth + 1, out);
        }
        out += "\n" + closePad + "}";
    } else if (ShortNumberArray(v)) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            out += v[i].dump();
        }
        out += ']';
    } else if (v.is_array() && !v.empty()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            out += pad;
            WriteText(v[i], indent, depth + 1, out);
        }
        out += "\n" + closePad + "]";
    } else {
        out += v.dump();  // scalars, [] and {}
    }
}

}  // namespace

std::string JsonWriter::Text(const json& value, int indent) {
    std::string out;
    WriteText(value, indent, 0, out);
    return out;
}

json JsonWriter::WriteComponent(const Component& c, RefNamer* namer) {
    json out = json::object();
    JsonWriter w(out, namer);
    // Reflect is a visitor over mutable fields; the writer only reads them.
    const_cast<Component&>(c).Reflect(w);
    // Set after Reflect, so the class name wins over a field that is itself called "type".
    out["type"] = c.GetType().name;
    return out;
}

json JsonWriter::DefaultRefName(const Object& target) {
    const GameObject* go = dynamic_cast<const GameObject*>(&target);
    if (auto* c = dynamic_cast<const Component*>(&target)) go = &c->gameObject();
    if (!go) {
        std::string name = Resources::NameOf(target);
        return name.empty() ? json(target.name()) : json(name);
    }
    // Only the root of a template takes the prefab form; a child inside one, or a root without a
    // resource name, falls through to the path.
    if (go->isTemplate() && !go->transform().parent()) {
        std::string name = Resources::NameOf(*go);
        if (!name.empty()) return json{{"prefab", name}};
    }
    std::string path;
    // Climbs to the root, putting each name in front: "/HUD" first, then "/Canvas/HUD".
    for (const Transform* t = &go->transform(); t; t = t->parent())
        path = "/" + t->gameObject().name() + path;
    return path;
}

// BeginList and BeginRecord keep the address of the returned slot. Another push_back on the same
// array could move it, so a nested container must be closed before its next sibling is written.
json& JsonWriter::Put(const char* name, json value) {
    json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    json& slot = top[name ? name : ""];
    slot = std::move(value);
    return slot;
}

void JsonWriter::Visit(const char* name, bool& v) { Put(name, v); }
void JsonWriter::Visit(const char* name, int& v) { Put(name, v); }
void JsonWriter::Visit(const char* name, float& v) { Put(name, Number(v)); }
void JsonWriter::Visit(const char* name, std::string& v) { Put(name, v); }
void JsonWriter::Visit(const char* name, Vector2& v) { Put(name, json::array({Number(v.x), Number(v.y)})); }
void JsonWriter::Visit(const char* name, Vector3& v) {
    Put(name, json::array({Number(v.x), Number(v.y), Number(v.z)}));
}
void JsonWriter::Visit(const char* name, Vector4& v) {
    Put(name, json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)}));
}
void JsonWriter::Visit(const char* name, Color& v) {
    Put(name, json::array({Number(v.r), Number(v.g), Number(v.b), Number(v.a)}));
}
void JsonWriter::Visit(const char* name, Quaternion& v) {
    Vector3 e = v.eulerAngles();
    auto deg = [](float a) {
        // Euler angles come back from the quaternion with float noise (29.999998); 1e-4 degree is far below
        // anything visible and keeps dumps stable and readable.
        double r = std::round(static_cast<double>(a) * 1e4) / 1e4;
        // Rounding can reach a full turn: 359.99997 becomes 360 and is written as 0.
        if (r >= 360.0) r -= 360.0;
        return Number(static_cast<float>(r));
    };
    Put(name, json::array({deg(e.x), deg(e.y), deg(e.z)}));
}

// A value that matches no member is written as its number; if members share a value, the first
// name is used.
void JsonWriter::VisitEnum(const char* name, int& v, EnumNames names) {
    for (const EnumName& n : names)
        if (n.value == v) {
            Put(name, n.name);
            return;
        }
    Put(name, v);
}

void JsonWriter::VisitRef(const char* name, RefBase& r, const TypeInfo& type) {
    Object* o = r.object();
    if (!o) {
        Put(name, nullptr);
        return;
    }
    Put(name, namer_ ? namer_->Name(*o, type) : DefaultRefName(*o));
}

bool JsonWriter::BeginList(const char* name, size_t&) {
    json& arr = Put(name, json::array());
    stack_.push_back(&arr);
    return true;
}

// The root stays on the stack, since Put needs a top even after a surplus End call.
void JsonWriter::EndList() {
    if (stack_.size() > 1) stack_.pop_back();
}

bool JsonWriter::BeginRecord(const char* name) {
    json& obj = Put(name, json::object());
    stack_.push_back(&obj);
    return true;
}

void JsonWriter::EndRecord() {
    if (stack_.size() > 1) stack_.pop_back();
}

}  // namespace engine
