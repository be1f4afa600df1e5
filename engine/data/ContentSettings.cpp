/*
 * Loads the project settings of the current content folder, checks them and answers look-ups on
 * tags, layers, scenes and axes. Current() goes through Reload() and Parse() to Read() when the
 * shared cache holds nothing for the folder. Read() reports a problem and carries on with the next
 * entry, so one bad value does not hide others. Its order matters: scenes come before the aliases
 * that name them, and layers before the collision pairs.
 */
#include "engine/data/ContentSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/data/ContentFile.h"
#include "engine/data/DataLog.h"
#include "engine/data/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

using nlohmann::json;

// Sections read as raw JSON by the modules that own them.
constexpr const char* kFreeFormSections[] = {"sdk", "services"};

// One shared slot; `settings` is null until the first load, and each load replaces the object.
struct CurrentSettings {
    std::string path;
    std::unique_ptr<ContentSettings> settings;
};

CurrentSettings& Cache() {
    static CurrentSettings c;
    return c;
}

}  // namespace

// The strings are the JSON keys of one "inputAxes" entry, so renaming one changes the file format.
void ContentSettings::InputAxis::Reflect(Reflector& r) {
    r("name", name);
    r("positive", positive);
    r("negative", negative);
    r("altPositive", altPositive);
    r("altNegative", altNegative);
    r("gravity", gravity);
    r("sensitivity", sensitivity);
    r("dead", dead);
}

// Layer 3 and layers 6 to 31 stay empty, which means unnamed.
ContentSettings::ContentSettings() {
    layers_[0] = "Default";
    layers_[1] = "TransparentFX";
    layers_[2] = "Ignore Raycast";
    layers_[4] = "Water";
    layers_[5] = "UI";
    // Every bit set: all pairs collide until "ignoredCollisions" clears some.
    collides_.fill(0xffffffffu);
}

std::string ContentSettings::FilePath() { return Application::dataPath() + "/settings.json"; }

// The reference lasts until the next Reload(), which destroys the object it refers to; a change of
// folder triggers that here too.
const ContentSettings& ContentSettings::Current() {
    CurrentSettings& c = Cache();
    if (!c.settings || c.path != Application::dataPath()) {
        std::vector<ContentProblem> problems;
        Reload(problems);
        for (const ContentProblem& p : problems) Debug::LogError("{}: {}", kDataLog, p.Describe());
    }
    return *c.settings;
}

const ContentSettings& ContentSettings::Reload(std::vector<ContentProblem>& problems) {
    CurrentSettings& c = Cache();
    // Recorded even when reading fails, so Current() keeps the defaults for this folder instead of
    // reading and logging again on each call.
    c.path = Application::dataPath();
    std::string file = FilePath();
    std::string text;
    std::vector<ContentProblem> found;
    if (ContentFile::ReadText(file, text, found))
        c.settings = std::make_unique<ContentSettings>(Parse(text, file, found));
    else
        c.settings = std::make_unique<ContentSettings>();
    problems.insert(problems.end(), found.begin(), found.end());
    return *c.settings;
}

ContentSettings ContentSettings::Parse(std::string_view text, const std::string& file,
                                       std::vector<ContentProblem>& problems) {
    ContentSettings s;
    // The document's memory goes when this function returns, so Read() must copy whatever it
    // keeps.
    JsonDocument doc;
    if (doc.Parse(text, file, problems)) s.Read(doc.root(), file, problems);
    return s;
}

void ContentSettings::Read(const JsonValue& doc, const std::string& file,
                           std::vector<ContentProblem>& problems) {
    ContentSettings& s = *this;
    auto problem = [&](ContentProblemKind kind, std::string field, std::string message) {
        problems.push_back({kind, file, 0, 0, {}, std::move(field), std::move(message)});
    };
    if (!doc.is_object()) {
        problem(ContentProblemKind::WrongType, {},
                fmt::format("expected an object of settings, got {}", doc.TypeName()));
        return;
    }

    // Plain fields go through the reflection reader (types checked, unknown top-level keys reported); maps
    // and free-form sections are read by hand below.
    std::vector<std::vector<std::string>> ignored;
    std::vector<std::string> tags;
    JsonReader reader(file, problems);
    // The last list names the keys handled by hand, so that they are not reported as unknown. The
    // free-form sections are spelled out by index: a name added to kFreeFormSections must be added
    // here as well.
    reader.Begin(doc, {}, {}, {"sceneAliases", "layers", kFreeFormSections[0], kFreeFormSections[1]});
    reader("productName", s.productName_);
    reader("identifier", s.identifier_);
    reader("version", s.version_);
    reader("scenes", s.scenes_);
    reader("tags", tags);
    reader("ignoredCollisions", ignored);
    reader("inputAxes", s.axes_);
    reader.Finish();
    s.raw_ = doc.ToJson();

    // Duplicate checks go through sets: lists in outside files can be arbitrarily long.
    std::set<std::string_view> seenScenes;
    // A bad or repeated name is reported but stays in scenes_, so the build index of later scenes
    // does not shift. The set holds views into scenes_, which must not change during the loop.
    for (size_t i = 0; i < s.scenes_.size(); ++i) {
        const std::string& n = s.scenes_[i];
        std::string field = fmt::format("scenes[{}]", i);
        if (!ContentFile::IsSafeName(n))
            problem(ContentProblemKind::BadValue, field, fmt::format("\"{}\" is not a usable scene name", n));
        else if (!seenScenes.insert(n).second)
            problem(ContentProblemKind::BadValue, field, fmt::format("\"{}\" is listed twice", n));
    }

    if (const JsonValue* aliases = doc.Get("sceneAliases")) {
        if (!aliases->is_object()) {
            problem(ContentProblemKind::WrongType, "sceneAliases",
                    fmt::format("expected an object of alias: scene, got {}", aliases->TypeName()));
        } else {
            // With "scenes": ["CharSel"], the alias "charSel" for "CharSel" is stored; one for
            // "Menu" is refused, and so is an alias itself called "CharSel".
            std::set<std::string_view, std::less<>> inList(s.scenes_.begin(), s.scenes_.end());
            for (const JsonMember& a : aliases->fields()) {
                std::string alias(a.key);
                std::string field = "sceneAliases." + alias;
                if (!a.value.is_string()) {
                    problem(ContentProblemKind::WrongType, field,
                            fmt::format("expected a scene name, got {}", a.value.TypeName()));
                } else if (inList.count(a.value.str()) == 0) {
                    problem(ContentProblemKind::BadValue, field,
                            fmt::format("\"{}\" is not in the build list (\"scenes\")", a.value.str()));
                } else if (inList.count(alias) != 0) {
                    problem(ContentProblemKind::BadValue, field, "an alias cannot be the name of a scene");
                } else {
                    s.aliases_[alias] = std::string(a.value.str());
                }
            }
        }
    }

    // IsTag() looks at the tags accepted so far, which is how a repeat is found. It is also true
    // for "Untagged", hence the extra test: listing that tag is allowed and stores nothing.
    for (size_t i = 0; i < tags.size(); ++i) {
        std::string field = fmt::format("tags[{}]", i);
        if (tags[i].empty())
            problem(ContentProblemKind::BadValue, field, "a tag cannot be empty");
        else if (s.IsTag(tags[i]) && tags[i] != "Untagged")
            problem(ContentProblemKind::BadValue, field, fmt::format("\"{}\" is listed twice", tags[i]));
        else if (tags[i] != "Untagged") {
            s.tags_.push_back(tags[i]);
            s.tagSet_.insert(tags[i]);
        }
    }

    if (const JsonValue* layers = doc.Get("layers")) {
        if (!layers->is_object()) {
            problem(ContentProblemKind::WrongType, "layers",
                    fmt::format("expected an object of name: number, got {}", layers->TypeName()));
        } else {
            // A "layers" object replaces the built-in names rather than adding to them: a file
            // with just "Player": 8 has no layer "UI".
            s.layers_.fill(std::string());
            for (const JsonMember& l : layers->fields()) {
                std::string name(l.key);
                std::string field = "layers." + name;
                int64_t number = -1;
                // integer() fails for strings and fractions alike, and the kind then depends on
                // the type: 32 gives BadValue, the string "5" gives WrongType.
                bool inRange = l.value.integer(number) && number >= 0 && number <= 31;
                if (!inRange) {
                    problem(
                        l.value.is_number() ? ContentProblemKind::BadValue : ContentProblemKind::WrongType,
                        field, "expected a layer number 0..31");
                    continue;
                }
                auto n = static_cast<size_t>(number);
                // The first name given to a number wins. One name cannot hold two numbers, as the
                // document keeps just the last of duplicate keys.
                if (name.empty())
                    problem(ContentProblemKind::BadValue, field, "a layer name cannot be empty");
                else if (!s.layers_[n].empty())
                    problem(ContentProblemKind::BadValue, field,
                            fmt::format("layer {} is already named \"{}\"", n, s.layers_[n]));
                else
                    s.layers_[n] = name;
            }
        }
    }

    for (size_t i = 0; i < ignored.size(); ++i) {
        std::string field = fmt::format("ignoredCollisions[{}]", i);
        if (ignored[i].size() != 2) {
            problem(ContentProblemKind::BadValue, field, "expected a pair of layer names [\"A\", \"B\"]");
            continue;
        }
        int a = s.NameToLayer(ignored[i][0]);
        int b = s.NameToLayer(ignored[i][1]);
        for (int k = 0; k < 2; ++k)
            if ((k == 0 ? a : b) < 0)
                problem(ContentProblemKind::BadValue, fmt::format("{}[{}]", field, k),
                        fmt::format("\"{}\" is not a layer", ignored[i][static_cast<size_t>(k)]));
        if (a < 0 || b < 0) continue;
        // Both rows are cleared to keep the table symmetric. With UI = 5 and Default = 0, bit 0 of
        // collides_[5] and bit 5 of collides_[0] go to 0.
        s.collides_[static_cast<size_t>(a)] &= ~(1u << b);
        s.collides_[static_cast<size_t>(b)] &= ~(1u << a);
    }

    std::set<std::string_view> seenAxes;
    for (size_t i = 0; i < s.axes_.size(); ++i) {
        const InputAxis& ax = s.axes_[i];
        std::string field = fmt::format("inputAxes[{}]", i);
        // An axis that fails a check below is reported yet stays in axes_; of two with one name,
        // FindAxis() returns the first.
        if (ax.name.empty())
            problem(ContentProblemKind::MissingField, field + ".name", "an input axis needs a name");
        if (!ax.name.empty() && !seenAxes.insert(ax.name).second)
            problem(ContentProblemKind::BadValue, field + ".name",
                    fmt::format("axis \"{}\" is defined twice", ax.name));
        if (ax.gravity < 0)
            problem(ContentProblemKind::BadValue, field + ".gravity", "expected a number >= 0");
        if (ax.sensitivity < 0)
            problem(ContentProblemKind::BadValue, field + ".sensitivity", "expected a number >= 0");
        if (ax.dead < 0 || ax.dead >= 1)
            problem(ContentProblemKind::BadValue, field + ".dead", "expected a number in [0, 1)");
    }

    // Only reported: Section() still returns such a value, so its reader cannot assume an object.
    for (const char* k : kFreeFormSections)
        if (const JsonValue* sec = doc.Get(k); sec && !sec->is_object())
            problem(ContentProblemKind::WrongType, k,
                    fmt::format("expected an object, got {}", sec->TypeName()));
}

bool ContentSettings::InBuildList(std::string_view scene) const {
    return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end();
}

bool ContentSettings::IsTag(std::string_view tag) const {
    return tag == "Untagged" || tagSet_.find(tag) != tagSet_.end();
}

int ContentSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers are stored as empty strings, so without this test "" would match the first of
    // them, layer 3 in the defaults.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& ContentSettings::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers_[static_cast<size_t>(layer)] : none;
}

bool ContentSettings::LayersCollide(int a, int b) const {
    // Comes first because both the array index and the shift below need 0..31.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides_[static_cast<size_t>(a)] >> b) & 1u;
}

const ContentSettings::InputAxis* ContentSettings::FindAxis(std::string_view name) const {
    for (const InputAxis& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

const json* ContentSettings::Section(std::string_view name) const {
    // raw_ is an object in every case: it starts as one, and Read() assigns it only after checking
    // the type.
    auto it = raw_.find(name);
    return it == raw_.end() ? nullptr : &*it;
}

}  // namespace engine
