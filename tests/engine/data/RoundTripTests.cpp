// Every reflected field kind goes through a scene file, the loader and --dump, and comes back unchanged.
#include "tests/engine/data/ContentFixture.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/JsonWriter.h"

using engine::GameObject;
using nlohmann::json;

namespace datatest {
namespace {

class RoundTrip : public ContentFixture {
protected:
    json Objects(const json& subjectComponents) {
        return json::array({
            {{"name", "Subject"}, {"components", subjectComponents}},
            {{"name", "Target"},
             {"components", {{{"type", "Marker"}, {"id", 1}}}},
             {"children", {{{"name", "Child"}}}}},
            {{"name", "Other"}, {"components", {{{"type", "Marker"}, {"id", 2}}}}},
        });
    }
    // The dumped components of the object at `path`.
    static json DumpedComponents(const std::string& path) {
        json dump = json::parse(engine::DumpState());
        for (auto& o : dump["objects"])
            if (o["path"] == path) return o["components"];
        ADD_FAILURE() << "no object " << path << " in the dump";
        return json::array();
    }
    static engine::Quaternion Euler(const json& e) {
        return engine::Quaternion::Euler(e[0].get<float>(), e[1].get<float>(), e[2].get<float>());
    }
};

TEST_F(RoundTrip, EveryFieldKindSurvivesLoadAndDump) {
    Write("text/Greeting.txt", "hello");
    const json everything = {
        {"type", "Everything"},
        {"enabled", false},
        {"flag", true},
        {"count", -42},
        {"ratio", 0.1},
        {"label", "h\u00e9llo \"quoted\""},
        {"mode", "Jump"},
        {"v2", {1.5, -2}},
        {"v3", {1, 2.25, -3}},
        {"v4", {1, 2, 3, 4}},
        {"color", {0.25, 0.5, 0.75, 0.5}},
        {"rot", {30, 45, 10}},
        {"obj", "/Target/Child"},
        {"marker", "/Target"},
        {"text", "Greeting"},
        {"flags", {true, false, true}},
        {"ints", {1, -2, 3}},
        {"floats", {0.5, 0.1}},
        {"names", {"a", "b"}},
        {"modes", {"Run", "Idle"}},
        {"points", {{1, 2, 3}, {4, 5, 6}}},
        {"colors", {{1, 0, 0, 1}}},
        {"objs", {"/Target", nullptr, "/Target/Child"}},
        {"markers", {"/Target", "/Other"}},
        {"tunings", {{{"speed", 2.5}, {"level", 3}, {"steps", {1, 2}}, {"anchor", "/Target"}}}},
        {"grid", {{1, 2}, {3}}},
        {"tuning", {{"speed", 4}, {"level", 1}, {"steps", json::array()}, {"anchor", nullptr}}},
        {"binding",
         {{"target", "/Other"}, {"component", "Marker"}, {"method", "Say"}, {"arg", "Hi"}, {"hasArg", true}}},
    };
    Scene("Fields", Objects(json::array({everything})));
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Fields")) << Logged();

    // The live values, where the dump alone could hide a consistent mistake.
    auto* e = GameObject::Find("Subject")->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->enabled());
    EXPECT_EQ(e->mode, Mode::Jump);
    EXPECT_EQ(e->obj.get(), GameObject::Find("/Target/Child"));
    EXPECT_EQ(e->marker.get(), GameObject::Find("Target")->GetComponent<Marker>());
    ASSERT_TRUE(e->text);
    EXPECT_EQ(e->text->text(), "hello");
    EXPECT_EQ(e->flags, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(e->markers.size(), 2u);
    EXPECT_EQ(e->markers[1]->id, 2);
    EXPECT_EQ(e->objs[1], nullptr);
    ASSERT_EQ(e->tunings.size(), 1u);
    EXPECT_EQ(e->tunings[0].anchor.get(), GameObject::Find("Target"));
    EXPECT_EQ(e->grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_LT(engine::Quaternion::Angle(e->rot, engine::Quaternion::Euler(30, 45, 10)), 0.01f);
    EXPECT_EQ(e->loadedCalls, 1);
    EXPECT_EQ(e->awakeCalls, 1);
    e->binding.Call();
    EXPECT_EQ(GameObject::Find("Other")->GetComponent<Marker>()->calls, std::vector<std::string>{"Say:Hi"});

    json first = DumpedComponents("/Subject");
    ASSERT_EQ(first.size(), 1u);
    json dumped = first[0];
    // Rotations come back as equivalent Euler angles; compare them as rotations, the rest exactly.
    EXPECT_LT(engine::Quaternion::Angle(Euler(dumped["rot"]), Euler(everything["rot"])), 0.01f)
        << dumped["rot"];
    json expected = everything;
    expected.erase("rot");
    json got = dumped;
    got.erase("rot");
    EXPECT_EQ(got, expected) << got.dump(1);

    // What --dump writes is content again: load it and dump it a second time.
    Scene("Again", Objects(first));
    ASSERT_TRUE(eng().LoadSceneNow("Again")) << Logged();
    EXPECT_EQ(DumpedComponents("/Subject"), first);
}

// Short and numeric forms the reader accepts come back in the one canonical form.
TEST_F(RoundTrip, ShortFormsDumpInCanonicalForm) {
    struct Case {
        const char* field;
        json written;
        json dumped;
    } cases[] = {
        {"mode", 5, "Jump"}, {"modes", {"Run", 0}, {"Run", "Idle"}},   {"color", {1, 0, 0}, {1, 0, 0, 1}},
        {"ratio", 3, 3.0},   {"obj", "/Target/./Child/..", "/Target"}, {"rot", {0, 0, 0}, {0, 0, 0}},
    };
    json comp = {{"type", "Everything"}};
    for (auto& c : cases) comp[c.field] = c.written;
    Scene("Short", Objects(json::array({comp})));
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Short")) << Logged();
    json dumped = DumpedComponents("/Subject")[0];
    for (auto& c : cases) EXPECT_EQ(dumped[c.field], c.dumped) << c.field;
}

// A dump also names what a reference points at when it is not in the scene.
TEST_F(RoundTrip, DumpNamesPrefabsAndDestroyedTargets) {
    Prefab("Crate", {{"components", {{{"type", "Marker"}}}}});
    Scene("Refs", Objects(json::array(
                      {{{"type", "Everything"}, {"obj", {{"prefab", "Crate"}}}, {"objs", {"/Other"}}}})));
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Refs")) << Logged();
    engine::Destroy(GameObject::Find("Other"));
    Frames(1);
    json dumped = DumpedComponents("/Subject")[0];
    EXPECT_EQ(dumped["obj"], json({{"prefab", "Crate"}}));
    EXPECT_EQ(dumped["objs"], json::array({nullptr}));
}

}  // namespace
}  // namespace datatest

namespace datatest {
namespace {

// Written text keeps short number arrays on one line and everything else as nlohmann lays it out, and reads
// back as the same value.
TEST(JsonWriterText, ShortNumberArraysStayOnOneLine) {
    const json value = {{"position", {0, 2, -17.5}},
                        {"color", {1, 0.5, 0, 1}},
                        {"path", json::array({json::array({1, 2}), json::array()})},
                        {"long", {1, 2, 3, 4, 5}},
                        {"mixed", {1, "two"}},
                        {"empty", json::object()},
                        {"name", "a \"b\""}};
    std::string text = engine::JsonWriter::Text(value);
    EXPECT_EQ(text,
              "{\n"
              " \"color\": [1, 0.5, 0, 1],\n"
              " \"empty\": {},\n"
              " \"long\": [\n  1,\n  2,\n  3,\n  4,\n  5\n ],\n"
              " \"mixed\": [\n  1,\n  \"two\"\n ],\n"
              " \"name\": \"a \\\"b\\\"\",\n"
              " \"path\": [\n  [1, 2],\n  []\n ],\n"
              " \"position\": [0, 2, -17.5]\n"
              "}");
    EXPECT_EQ(json::parse(text), value);
    // With no short number arrays it is exactly nlohmann's layout.
    const json plain = {{"a", {{"b", {true, "x"}}, {"c", nullptr}}}, {"d", json::array()}};
    EXPECT_EQ(engine::JsonWriter::Text(plain, 2), plain.dump(2));
}

}  // namespace
}  // namespace datatest
