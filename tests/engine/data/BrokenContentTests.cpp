// Broken scene and prefab files: each gives a precise problem (file, object path, field, what was expected),
// the load fails without leaving objects behind, and the scene that was running keeps running.
#include "tests/engine/data/ContentFixture.h"

using engine::ContentProblem;
using engine::ContentProblemKind;
using engine::GameObject;
using Kind = engine::ContentProblemKind;

namespace datatest {
namespace {

// Drives one parameterized test from a table of broken scenes. For each row the text goes into the
// fixture's content folder, the scene is first checked without being loaded and then loaded for
// real, and both results are compared with what the row expects. The rows are filled by position,
// so the order of the members here is the order of the values in the table. Two plain tests after
// the table cover several problems in one file and the exact wording of a description.
struct BrokenCase {
    const char* name;
    const char* scene;  // text of scenes/Broken.json
    Kind kind;
    // Only the end is compared, so a row can name the path inside the content folder whatever
    // stands in front of it.
    const char* file;  // the file the problem names (ends with)
    // Compared exactly. Empty when the problem belongs to the file as a whole, as with a syntax
    // error or a top-level array.
    const char* object;
    // Compared exactly, including list indexes and nested names, so Everything.grid[1][1] must
    // point at the precise element.
    const char* field;
    const char* message;                                            // part of the message
    // The name carries no folder or extension, since the test builds prefabs/<name>.json from it.
    // Rows that need no prefab leave it out and get an empty list.
    std::vector<std::pair<const char*, const char*>> prefabs = {};  // name, text
    // Counted from 1. Zero means the row makes no claim about the position, and then the column is
    // not compared either.
    int line = 0;
    int column = 0;
};

// GoogleTest prints the parameter with this when a row fails. It has to stay in the namespace of
// BrokenCase to be found by argument lookup; without it the report would show the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }

// Joins the content fixture with the table parameter. GoogleTest builds a new fixture for every
// row, so SetUp writes the settings and the Start scene again each time and no row sees another
// row's files.
class BrokenContent : public ContentFixture, public ::testing::WithParamInterface<BrokenCase> {};

// Objects every case may point at: A (an Everything), M (a Marker) with a child.
#define BASE R"({"name": "M", "components": [{"type": "Marker"}], "children": [{"name": "Kid"}]})"
// Puts the fields into the Everything component of A. The pieces are joined as adjacent string
// literals, so the argument must be a literal, and it must not be empty because a comma already
// stands before it. For example, "count": 2.5 becomes {"type": "Everything", "count": 2.5}.
#define WITH(fields) \
    "{\"objects\": [" BASE ", {\"name\": \"A\", \"components\": [{\"type\": \"Everything\", " fields "}]}]}"
// Takes one whole root object and places it second, after M. Use it when the fault lies in the
// object itself, its components list or its prefab, and WITH when it lies in a field of
// Everything.
#define OBJECT(json) "{\"objects\": [" BASE ", " json "]}"

// The path expected in a problem. The test writes the same path and loads the scene by the name
// Broken, so all three have to change together.
const char* kScene = "scenes/Broken.json";

const BrokenCase kCases[] = {
    {"SyntaxError",
     "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     Kind::SyntaxError,
     kScene,
     "",
     "",
     "JSON syntax error",
     {},
     2,
     16},
    {"TruncatedFile", "{\"objects\": [", Kind::SyntaxError, kScene, "", "", "JSON syntax error", {}, 1, 14},
    {"TopLevelArray", "[]", Kind::WrongType, kScene, "", "", "expected {\"objects\": [...]}, got an array"},
    {"NoObjects", "{}", Kind::MissingField, kScene, "", "objects", "needs \"objects\""},
    {"UnknownTopLevelKey", "{\"objects\": [], \"lights\": 1}", Kind::UnknownField, kScene, "", "lights",
     "unknown field"},
    {"RootNotAnObject", "{\"objects\": [3]}", Kind::WrongType, kScene, "", "objects[0]",
     "expected an object, got an integer"},
    {"UnknownObjectKey", OBJECT(R"({"name": "A", "positon": [1, 2, 3]})"), Kind::UnknownField, kScene, "/A",
     "positon", "an object has name, tag, layer"},
    {"ChildrenNotArray", OBJECT(R"({"name": "A", "children": {}})"), Kind::WrongType, kScene, "/A",
     "children", "expected an array of objects"},
    {"PositionNotVector", OBJECT(R"({"name": "A", "position": [1, "2", 3]})"), Kind::WrongType, kScene, "/A",
     "position", "expected [x, y, z]"},
    {"PositionPastTheFloatRange", OBJECT(R"({"name": "A", "position": [1e300, 0, 3]})"), Kind::WrongType, kScene,
     "/A", "position", "expected [x, y, z]"},
    {"UnknownTag", OBJECT(R"({"name": "A", "tag": "Hero"})"), Kind::BadValue, kScene, "/A", "tag",
     "\"Hero\" is not a tag"},
    {"UnknownLayerName", OBJECT(R"({"name": "A", "layer": "Water"})"), Kind::BadValue, kScene, "/A", "layer",
     "\"Water\" is not a layer"},
    {"LayerOutOfRange", OBJECT(R"({"name": "A", "layer": 40})"), Kind::BadValue, kScene, "/A", "layer",
     "a layer name or a number 0..31"},
    {"UnknownComponent", OBJECT(R"({"name": "A", "components": [{"type": "Nope"}]})"), Kind::UnknownComponent,
     kScene, "/A", "components[0].type", "unknown component type \"Nope\""},
    {"ComponentWithoutType", OBJECT(R"({"name": "A", "components": [{"id": 1}]})"), Kind::MissingField,
     kScene, "/A", "components[0].type", "needs a \"type\""},
    {"TransformAsComponent", OBJECT(R"({"name": "A", "components": [{"type": "Transform"}]})"),
     Kind::BadValue, kScene, "/A", "components[0].type", "set it with position, rotation and scale"},
    {"UnknownComponentField", OBJECT(R"({"name": "A", "components": [{"type": "Marker", "idd": 3}]})"),
     Kind::UnknownField, kScene, "/A", "Marker.idd", "the fields are enabled, id"},
    {"StringForInt", WITH(R"("count": "three")"), Kind::WrongType, kScene, "/A", "Everything.count",
     "expected an integer, got a string"},
    {"FractionForInt", WITH(R"("count": 2.5)"), Kind::WrongType, kScene, "/A", "Everything.count",
     "expected an integer, got a number"},
    {"IntOutOfRange", WITH(R"("count": 3000000000)"), Kind::BadValue, kScene, "/A", "Everything.count",
     "too large for an integer field"},
    {"StringForBool", WITH(R"("flag": "yes")"), Kind::WrongType, kScene, "/A", "Everything.flag",
     "expected true or false"},
    {"ShortVector", WITH(R"("v3": [1, 2])"), Kind::WrongType, kScene, "/A", "Everything.v3",
     "expected [x, y, z], got an array of 2 values"},
    {"ColorAsObject", WITH(R"("color": {"r": 1})"), Kind::WrongType, kScene, "/A", "Everything.color",
     "expected [r, g, b] or [r, g, b, a], got an object"},
    {"RotationAsQuaternion", WITH(R"("rot": [0, 0, 0, 1])"), Kind::WrongType, kScene, "/A", "Everything.rot",
     "expected Euler degrees [x, y, z]"},
    {"UnknownEnumMember", WITH(R"("mode": "Fly")"), Kind::BadValue, kScene, "/A", "Everything.mode",
     "\"Fly\" is not a member; expected one of Idle, Run, Jump"},
    {"UnknownEnumNumber", WITH(R"("mode": 3)"), Kind::BadValue, kScene, "/A", "Everything.mode",
     "3 is not the number of a member"},
    {"ListNotArray", WITH(R"("ints": 4)"), Kind::WrongType, kScene, "/A", "Everything.ints",
     "expected an array"},
    {"ListElementWrongType", WITH(R"("ints": [1, "x"])"), Kind::WrongType, kScene, "/A", "Everything.ints[1]",
     "expected an integer, got a string"},
    {"NestedListElement", WITH(R"("grid": [[1], [2, true]])"), Kind::WrongType, kScene, "/A",
     "Everything.grid[1][1]", "expected an integer, got a boolean"},
    {"RecordNotObject", WITH(R"("tuning": 5)"), Kind::WrongType, kScene, "/A", "Everything.tuning",
     "expected an object, got an integer"},
    {"RecordUnknownField", WITH(R"("tunings": [{"speed": 1}, {"sped": 1}])"), Kind::UnknownField, kScene,
     "/A", "Everything.tunings[1].sped", "the fields are speed, level, steps, anchor"},
    {"RecordFieldWrongType", WITH(R"("tuning": {"level": "high"})"), Kind::WrongType, kScene, "/A",
     "Everything.tuning.level", "expected an integer"},
    {"NoSuchRoot", WITH(R"("obj": "/Nobody")"), Kind::UnresolvedReference, kScene, "/A", "Everything.obj",
     "no object at \"/Nobody\": there is no root object \"Nobody\""},
    {"NoSuchChild", WITH(R"("obj": "/M/Kid/Toy")"), Kind::UnresolvedReference, kScene, "/A", "Everything.obj",
     "\"Kid\" has no child \"Toy\""},
    {"RelativeAboveRoot", WITH(R"("obj": "../M")"), Kind::UnresolvedReference, kScene, "/A", "Everything.obj",
     "\"..\" goes above a root object"},
    {"EmptyPathStep", WITH(R"("obj": "/M//Kid")"), Kind::UnresolvedReference, kScene, "/A", "Everything.obj",
     "empty step"},
    {"RefInListUnresolved", WITH(R"("objs": ["/M", "/Gone"])"), Kind::UnresolvedReference, kScene, "/A",
     "Everything.objs[1]", "no root object \"Gone\""},
    {"ComponentRefWithoutComponent", WITH(R"("marker": "/M/Kid")"), Kind::UnresolvedReference, kScene, "/A",
     "Everything.marker", "\"/M/Kid\" has no Marker component"},
    {"RefOfWrongType", WITH(R"("obj": 5)"), Kind::WrongType, kScene, "/A", "Everything.obj",
     "expected an object path"},
    {"MissingTextAsset", WITH(R"("text": "Nope")"), Kind::UnresolvedReference, kScene, "/A",
     "Everything.text", "no TextAsset \"Nope\""},
    {"TextAssetNameEscapes", WITH(R"("text": "../settings.json")"), Kind::UnresolvedReference, kScene, "/A",
     "Everything.text", "not a usable resource name"},
    {"RefToMissingPrefab", WITH(R"("obj": {"prefab": "Ghost"})"), Kind::UnknownPrefab, kScene, "/A",
     "Everything.obj", "there is no prefab \"Ghost\""},
    {"BindingUnknownMethod", WITH(R"("binding": {"target": "/M", "component": "Marker", "method": "Pong"})"),
     Kind::UnknownMethod, kScene, "/A", "Everything.binding.method", "Marker registers no method \"Pong\""},
    {"BindingUnknownComponent", WITH(R"("binding": {"target": "/M", "component": "Nope", "method": "Ping"})"),
     Kind::BadValue, kScene, "/A", "Everything.binding.component", "unknown component type \"Nope\""},
    {"BindingTargetLacksComponent",
     WITH(R"("binding": {"target": "/M/Kid", "component": "Marker", "method": "Ping"})"), Kind::BadValue,
     kScene, "/A", "Everything.binding.component", "the target \"Kid\" has no Marker component"},
    {"BindingArgWithoutHasArg",
     WITH(R"("binding": {"target": "/M", "component": "Marker", "method": "Say", "arg": "Hi"})"),
     Kind::BadValue, kScene, "/A", "Everything.binding.arg", "only passed with \"hasArg\": true"},
    {"UnknownPrefab", OBJECT(R"({"prefab": "Ghost"})"), Kind::UnknownPrefab, kScene, "/GameObject", "prefab",
     "there is no prefab \"Ghost\""},
    {"PrefabNameEscapes", OBJECT(R"({"prefab": "../scenes/Start"})"), Kind::BadValue, kScene, "/GameObject",
     "prefab", "not a usable prefab name"},
    {"BrokenPrefabAtInstance",
     OBJECT(R"({"name": "Bad1", "prefab": "Bad"})"),
     Kind::BrokenPrefab,
     kScene,
     "/Bad1",
     "prefab",
     "the prefab has problems: \"Bad\"",
     {{"Bad", R"({"components": [{"type": "Nope"}]})"}}},
    {"BrokenPrefabOwnProblem",
     OBJECT(R"({"prefab": "Bad"})"),
     Kind::UnknownComponent,
     "prefabs/Bad.json",
     "/Bad",
     "components[0].type",
     "unknown component type \"Nope\"",
     {{"Bad", R"({"components": [{"type": "Nope"}]})"}}},
    {"PrefabSyntaxError",
     OBJECT(R"({"prefab": "Bad"})"),
     Kind::SyntaxError,
     "prefabs/Bad.json",
     "",
     "",
     "JSON syntax error",
     {{"Bad", "{\"name\": \"Bad\"\n\"components\": []}"}},
     2,
     12},
    {"PrefabCycle",
     OBJECT(R"({"prefab": "Loop"})"),
     Kind::PrefabCycle,
     "prefabs/Loop.json",
     "/Loop/Inner",
     "prefab",
     "a prefab cannot contain itself",
     {{"Loop", R"({"children": [{"name": "Inner", "prefab": "Loop"}]})"}}},
    {"PrefabRootIsInstance",
     OBJECT(R"({"prefab": "Variant"})"),
     Kind::BadValue,
     "prefabs/Variant.json",
     "/Variant",
     "prefab",
     "the root of a prefab cannot itself be a prefab instance",
     {{"Variant", R"({"prefab": "Good"})"}, {"Good", R"({"components": [{"type": "Marker"}]})"}}},
    {"PrefabRefOutsidePrefab",
     OBJECT(R"({"prefab": "Reach"})"),
     Kind::UnresolvedReference,
     "prefabs/Reach.json",
     "/Reach",
     "Holder.external",
     "no root object \"M\"",
     {{"Reach", R"({"components": [{"type": "Holder", "external": "/M"}]})"}}},
    {"InstanceOverrideUnknownField",
     OBJECT(R"({"prefab": "Good", "components": [{"type": "Marker", "idd": 1}]})"),
     Kind::UnknownField,
     kScene,
     "/Good",
     "Marker.idd",
     "unknown field",
     {{"Good", R"({"components": [{"type": "Marker"}]})"}}},
    {"InstanceOverrideBadRef",
     OBJECT(R"({"prefab": "Good", "components": [{"type": "Holder", "hand": "Nope"}]})"),
     Kind::UnresolvedReference,
     kScene,
     "/Good",
     "Holder.hand",
     "\"Good\" has no child \"Nope\"",
     {{"Good", R"({"components": [{"type": "Marker"}]})"}}},
};

// Runs the same broken scene through the check and through the real load, and uses the problem
// found by the first to verify what the second logs.
TEST_P(BrokenContent, ReportsTheProblemAndKeepsTheCurrentScene) {
    const BrokenCase& c = GetParam();
    // The scene and its prefabs must be on disk before the content is loaded and checked below.
    Write("scenes/Broken.json", c.scene);
    for (auto& [name, text] : c.prefabs) Write(std::string("prefabs/") + name + ".json", text);
    LoadContentOk();
    // A good scene has to be running first, otherwise there would be nothing for the failed load
    // to disturb.
    ASSERT_TRUE(eng().LoadSceneNow("Start"));
    // Taken after Start is up and before the check, so objects left behind by either the check or
    // the failed load would change the later count.
    int before = LiveObjects();

    std::vector<ContentProblem> problems = Check("Broken");
    const ContentProblem* match = nullptr;
    // One broken file can give several problems, so the expected one is searched for by kind,
    // object and field together. Other problems in the list do not fail the row. The pointer stays
    // valid because the vector is not changed afterwards.
    for (const ContentProblem& p : problems)
        if (p.kind == c.kind && p.object == c.object && p.field == c.field) match = &p;
    // Stops the row here, since everything below reads through match. The full list is printed to
    // show what was reported instead.
    ASSERT_NE(match, nullptr) << "got:\n" << engine::DescribeAll(problems);
    std::string file = match->file;
    // The length is tested first because the subtraction is unsigned: a path shorter than the
    // expected ending would wrap around to a huge offset and make compare throw.
    EXPECT_TRUE(file.size() >= strlen(c.file) &&
                file.compare(file.size() - strlen(c.file), std::string::npos, c.file) == 0)
        << file;
    // Only a part of the message is required, so the wording around it can change without touching
    // the table.
    EXPECT_NE(match->message.find(c.message), std::string::npos) << match->message;
    if (c.line) {
        EXPECT_EQ(match->line, c.line);
        EXPECT_EQ(match->column, c.column);
    }

    // The real load fails, logs the same problem, leaves nothing behind and keeps "Start" running.
    log.Clear();
    // The log was emptied just before, so the error looked for below can only come from this load
    // and not from the check.
    EXPECT_FALSE(eng().LoadSceneNow("Broken"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Start");
    EXPECT_EQ(LiveObjects(), before);
    // Keeper is the one object of Start. The count alone would also match if it had been replaced
    // by some other single object.
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    // The load must log the very text that Describe gives for the checked problem, at error level,
    // so the check and the load cannot drift apart in wording.
    EXPECT_TRUE(log.Contains(match->Describe(), engine::LogLevel::Error)) << Logged();
    Frames(2);  // and the engine runs on
}

// Makes one test per row.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& i) {
                             // The row name becomes the last part of the test name, so it must be
                             // unique in the table and hold only letters, digits and underscores,
                             // or GoogleTest rejects it.
                             return std::string(i.param.name);
                         });

// Guards against a reader that gives up at the first fault: an author should see all the mistakes
// of a file at once.
TEST_F(ContentFixture, EveryProblemOfAFileIsReportedInOneLoad) {
    // Four independent faults in one component: a wrong type, an unknown enum member, a path that
    // leads nowhere and an unknown field.
    Write("scenes/Many.json", WITH(R"("count": "x", "mode": "Fly", "obj": "/Nobody", "nope": 1)"));
    LoadContentOk();
    std::vector<ContentProblem> problems = Check("Many");
    std::vector<std::string> fields;
    for (auto& p : problems) fields.push_back(p.field);
    // Sorted because the order of reporting is not part of the rule. The expected list is
    // therefore alphabetical, with nope before obj.
    std::sort(fields.begin(), fields.end());
    // Compares the whole list, so a missing problem, an extra one or one reported twice fails the
    // test.
    EXPECT_EQ(fields, (std::vector<std::string>{"Everything.count", "Everything.mode", "Everything.nope",
                                                "Everything.obj"}))
        << engine::DescribeAll(problems);
}

TEST_F(ContentFixture, ProblemDescriptionNamesFileObjectAndField) {
    // Line and column are 0 here, and the expected text then has no position after the file name.
    ContentProblem p{Kind::WrongType, "scenes/Demo.json", 0, 0, "/Canvas/HUD",
                     "Hud.Target",    "expected a string"};
    EXPECT_EQ(p.Describe(),
              "scenes/Demo.json: object \"/Canvas/HUD\", field \"Hud.Target\": expected a string");
    // The opposite shape: with a position but no object or field, the text is file:line:column
    // followed directly by the message.
    ContentProblem s{Kind::SyntaxError, "scenes/Demo.json", 3, 17, "", "", "JSON syntax error: x"};
    EXPECT_EQ(s.Describe(), "scenes/Demo.json:3:17: JSON syntax error: x");
}

}  // namespace
}  // namespace datatest
