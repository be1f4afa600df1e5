// Test-only components covering every reflected field kind, and a fixture with a private content folder that
// a test fills with settings, scenes, prefabs and text files before loading them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Content.h"
#include "engine/data/ContentSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TextAsset.h"
#include "tests/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace datatest {

// Provides the components and the fixture that the content tests share. The components hand their
// members to a Reflector by name, and those names are the keys the JSON files use, while plain
// counters beside them record which callbacks ran. The fixture registers the components, points
// the engine at a private folder and fills it with settings and a Start scene; a test adds its own
// files and only then loads or checks them. The enum leaves a gap between 1 and 5 so that tests
// can tell a member's number from its place in the list.
enum class Mode { Idle, Run, Jump = 5 };

class Marker : public engine::Behaviour {
    BT_OBJECT(Marker, engine::Behaviour)
public:
    int id = 0;
    // Records each bound call in order, with the argument for Say, so a test can see what a method
    // binding invoked. It is not reflected, so scene files cannot set it.
    std::vector<std::string> calls;
    void Reflect(engine::Reflector& r) override {
        // Adds the fields of the base class, such as enabled. They come first, which is the order
        // the messages and the dump show: enabled, then id.
        Super::Reflect(r);
        r("id", id);
    }
    void Ping() { calls.push_back("Ping"); }
    void Say(std::string s) { calls.push_back("Say:" + s); }
    // Only methods added here can be named in a binding. The string is what the JSON must use, so
    // asking for Pong is reported as an unknown method.
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Ping", &Marker::Ping);
        m.Add("Say", &Marker::Say);
    }
};

// A plain record, not a component: it has no base class to reflect and is read as a nested JSON
// object. It holds a list and a reference so that both are also exercised below the top level.
struct Tuning {
    float speed = 1;
    int level = 0;
    std::vector<int> steps;
    engine::Ref<engine::GameObject> anchor;
    void Reflect(engine::Reflector& r) {
        r("speed", speed);
        r("level", level);
        r("steps", steps);
        r("anchor", anchor);
    }
};

// One member for each kind of field, alone and in lists, including a list of lists and a list of
// records. A new field kind needs a member here and a line in Reflect.
class Everything : public engine::Behaviour {
    BT_OBJECT(Everything, engine::Behaviour)
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string label;
    Mode mode = Mode::Idle;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Color color;
    engine::Quaternion rot;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<Marker> marker;
    engine::Ref<engine::TextAsset> text;
    std::vector<bool> flags;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> names;
    std::vector<Mode> modes;
    std::vector<engine::Vector3> points;
    std::vector<engine::Color> colors;
    std::vector<engine::Ref<engine::GameObject>> objs;
    std::vector<engine::Ref<Marker>> markers;
    std::vector<Tuning> tunings;
    std::vector<std::vector<int>> grid;
    Tuning tuning;
    engine::MethodBinding binding;

    // Counts callbacks so a test can detect one that is skipped or run twice. Neither counter is
    // reflected, so loading data cannot alter them.
    int loadedCalls = 0;
    int awakeCalls = 0;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r("flag", flag);
        r("count", count);
        r("ratio", ratio);
        r("label", label);
        r("mode", mode);
        r("v2", v2);
        r("v3", v3);
        r("v4", v4);
        r("color", color);
        r("rot", rot);
        r("obj", obj);
        r("marker", marker);
        r("text", text);
        r("flags", flags);
        r("ints", ints);
        r("floats", floats);
        r("names", names);
        r("modes", modes);
        r("points", points);
        r("colors", colors);
        r("objs", objs);
        r("markers", markers);
        r("tunings", tunings);
        r("grid", grid);
        r("tuning", tuning);
        r("binding", binding);
    }
    void OnLoaded() override { ++loadedCalls; }
    void Awake() override { ++awakeCalls; }
};

// Holds references into its own tree and out of it, for Instantiate and prefab tests.
class Holder : public engine::Behaviour {
    BT_OBJECT(Holder, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> hand;
    engine::Ref<Marker> handMarker;
    // For a target outside the object's own tree. Inside a prefab file such a path cannot resolve,
    // because the scene's roots are not visible there.
    engine::Ref<engine::GameObject> external;
    int hp = 10;
    int loadedCalls = 0;
    int awakeCalls = 0;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r("hand", hand);
        r("handMarker", handMarker);
        r("external", external);
        r("hp", hp);
    }
    void OnLoaded() override { ++loadedCalls; }
    void Awake() override { ++awakeCalls; }
};

}  // namespace datatest

// Stands outside the namespace and so uses the qualified name. The numbers must equal the enum's
// values; Jump is 5, not 2.
BT_ENUM_NAMES(datatest::Mode, {{"Idle", 0}, {"Run", 1}, {"Jump", 5}})

namespace datatest {

// The names used in ignoredCollisions have to appear under layers, and Start must stay listed
// because SetUp writes that scene.
inline const char* kTestSettings = R"({
  "productName": "Test Town", "identifier": "com.example.test", "version": "2.5",
  "scenes": ["Start", "Other"],
  "sceneAliases": {"start": "Start"},
  "tags": ["Player", "Enemy"],
  "layers": {"Default": 0, "UI": 5, "Player": 8, "Enemy": 9},
  "ignoredCollisions": [["Player", "Player"], ["Enemy", "UI"]]
})";

// Tests write files, call LoadContentOk, and then load or check scenes by name.
class ContentFixture : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        // Must come first: the base fixture sets up the engine and the data folder that the lines
        // below build on.
        EngineFixture::SetUp();
        engine::Register<Marker>();
        engine::Register<Everything>();
        engine::Register<Holder>();
        contentDir = dataDir + "/content";
        std::filesystem::create_directories(contentDir);
        engine::Application::SetDataPath(contentDir);
        Write("settings.json", kTestSettings);
        Write("scenes/Start.json", R"({"objects": [{"name": "Keeper"}]})");
    }

    // Replaces the file if it exists, so a test can override the default settings or Start. The
    // stream is a temporary and closes at the end of the statement, so the text is on disk before
    // the next call. Binary mode and the string's own length keep NUL bytes intact.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(contentDir) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    void Scene(const std::string& name, const nlohmann::json& objects) {
        Write("scenes/" + name + ".json", nlohmann::json{{"objects", objects}}.dump(1));
    }
    void Prefab(const std::string& name, const nlohmann::json& root) {
        Write("prefabs/" + name + ".json", root.dump(1));
    }

    void LoadContentOk() {
        std::string error;
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(engine::LoadContent(error)) << error;
    }

    // Live (non-template) objects of the running scenes.
    int LiveObjects() const {
        int n = 0;
        // Empty slots are skipped before the template test reads through the pointer. Prefab
        // templates are left out so that loading a prefab does not look like a leaked object.
        for (auto& o : engine_->objects()) n += o && !o->isTemplate();
        return n;
    }

    // Gathers the problems without making the scene the running one; an empty list means none were
    // found.
    std::vector<engine::ContentProblem> Check(const std::string& scene) {
        std::vector<engine::ContentProblem> problems;
        engine::SceneLoader::CheckScene(scene, problems);
        return problems;
    }

    // Everything logged so far, for failure messages.
    std::string Logged() const {
        std::string out;
        for (auto& l : log.lines) out += l.text + "\n";
        return out;
    }

    std::string contentDir;
};

}  // namespace datatest
