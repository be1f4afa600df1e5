// content/settings.json: parsing, what LoadContent applies to the application and the SceneManager, layers
// and the collision matrix, and broken settings.
#include "tests/engine/data/ContentFixture.h"

#include "engine/data/ContentFile.h"
#include "engine/data/LayerMask.h"

using engine::ContentProblem;
using engine::ContentSettings;
using engine::LayerMask;
using engine::SceneManager;
using Kind = engine::ContentProblemKind;
using nlohmann::json;

namespace datatest {
namespace {

// Adds nothing to ContentFixture; the class exists so that googletest groups these tests under the
// name Settings. googletest builds a new fixture object for each TEST_F, so a test that rewrites
// or deletes settings.json does so through its own instance.
class Settings : public ContentFixture {};

// Follows values from settings.json to the two places that use them: the static Application fields
// and the SceneManager's build list. The alias differs from the scene name only in case, so the
// later check for "Start" shows that the active scene carries the listed name and not the name
// that was asked for.
TEST_F(Settings, LoadContentAppliesProductBuildListAndAliases) {
    LoadContentOk();
    EXPECT_EQ(engine::Application::productName, "Test Town");
    EXPECT_EQ(engine::Application::identifier, "com.example.test");
    EXPECT_EQ(engine::Application::version, "2.5");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);

    ASSERT_TRUE(SceneManager::LoadScene("start"));  // the alias
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_NE(engine::GameObject::Find("Keeper"), nullptr);
}

// LoadScene(1) returns true because index 1 is a valid entry in the build list; the missing file
// only shows once the frame runs. The failed load must then leave "Start" active and log the path
// it expected.
TEST_F(Settings, BuildListSceneWithoutFileFailsClearlyAndKeepsTheScene) {
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Start"));
    ASSERT_TRUE(SceneManager::LoadScene(1));  // "Other" is listed but has no file
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
    EXPECT_TRUE(log.Contains("scene \"Other\" has no file (expected " + contentDir + "/scenes/Other.json)",
                             engine::LogLevel::Error))
        << Logged();

    // CheckContent finds the same gap without loading a scene. The loop accumulates with |=, so
    // other problems in the list neither satisfy nor fail the test.
    bool reported = false;
    for (const ContentProblem& p : engine::CheckContent())
        reported |= p.kind == Kind::FileMissing && p.message.find("\"Other\"") != std::string::npos;
    EXPECT_TRUE(reported);
}

// The name "../settings" is chosen because it would lead from the scenes folder to a file that
// does exist, content/settings.json. A plain "does the file exist" test would let it through, so
// the name itself has to be refused.
TEST_F(Settings, UnknownSceneNamesStayUnknown) {
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Start"));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(eng().LoadSceneNow("../settings"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
}

// Covers lookups in both directions and what they give on a miss: -1 for an unknown name, an empty
// string for an unnamed layer number.
TEST_F(Settings, LayersMasksAndCollisionMatrix) {
    LoadContentOk();
    const ContentSettings& s = ContentSettings::Current();
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);  // a built-in name this project does not use
    EXPECT_EQ(LayerMask::LayerToName(9), "Enemy");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::GetMask("Player", "Enemy"), (1 << 8) | (1 << 9));
    // An unknown name adds no bit and logs a warning. Its lookup result of -1 must not reach the
    // shift, since shifting by a negative count is undefined. Here "Player" alone is left, 1 << 8
    // = 256, against 256 + 512 = 768 for the two known names above.
    EXPECT_EQ(LayerMask::GetMask("Player", "Ghosts"), 1 << 8);
    EXPECT_TRUE(log.Contains("\"Ghosts\" is not a layer", engine::LogLevel::Warning));

    EXPECT_FALSE(s.LayersCollide(8, 8));
    // The ignored pair is asked for in both orders because the matrix has to be symmetric: a
    // caller may pass the two layers either way round.
    EXPECT_FALSE(s.LayersCollide(9, 5));
    EXPECT_FALSE(s.LayersCollide(5, 9));
    EXPECT_TRUE(s.LayersCollide(8, 9));
    // Layers run from 0 to 31, so 31 is the last that can collide and 32 answers false instead of
    // reading past the matrix.
    EXPECT_TRUE(s.LayersCollide(0, 31));
    EXPECT_FALSE(s.LayersCollide(0, 32));

    EXPECT_TRUE(s.IsTag("Untagged"));
    EXPECT_TRUE(s.IsTag("Enemy"));
    EXPECT_FALSE(s.IsTag("enemy"));
}

// Replaces settings.json before LoadContentOk, as the load is what reads it. Named axes are parsed
// into typed fields, while "sdk" and "services" come back as raw JSON through Section.
TEST_F(Settings, InputAxesAndFreeFormSections) {
    Write("settings.json", R"({
      "scenes": ["Start"],
      "inputAxes": [{"name": "Horizontal", "positive": "right", "negative": "left", "altPositive": "d",
                     "altNegative": "a", "gravity": 3, "sensitivity": 2.5, "dead": 0.001}],
      "sdk": {"ads": {"fillRate": 0.5}},
      "services": {"baseUrl": "http://127.0.0.1:8080"}
    })");
    LoadContentOk();
    const ContentSettings& s = ContentSettings::Current();
    const ContentSettings::InputAxis* h = s.FindAxis("Horizontal");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->negative, "left");
    EXPECT_EQ(h->altPositive, "d");
    EXPECT_FLOAT_EQ(h->sensitivity, 2.5f);
    EXPECT_EQ(s.FindAxis("Vertical"), nullptr);
    // Section gives null for a section that is absent, as "physics" shows below, so the pointer is
    // asserted before it is dereferenced.
    ASSERT_NE(s.Section("sdk"), nullptr);
    EXPECT_EQ((*s.Section("sdk"))["ads"]["fillRate"], 0.5);
    EXPECT_EQ((*s.Section("services"))["baseUrl"], "http://127.0.0.1:8080");
    EXPECT_EQ(s.Section("physics"), nullptr);
    // Without "layers" the built-in names hold.
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
}

// No second LoadContent is called: after SetDataPath, Current() has to answer for the new folder
// and not from what it held before. The second folder is the project's real content, so changing
// the product name there means changing this expectation too.
TEST_F(Settings, CurrentFollowsTheContentFolder) {
    LoadContentOk();
    EXPECT_EQ(ContentSettings::Current().productName(), "Test Town");
    engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
    EXPECT_EQ(ContentSettings::Current().productName(), "Brawltown");
}

// One row of the table. The kind and field together pick out the problem and must match exactly;
// message is only a part of the expected text, so wording around it can change freely.
struct BrokenSettings {
    const char* name;
    const char* text;
    Kind kind;
    const char* field;
    const char* message;
};

// googletest prints the parameter of a failing test with this operator and would otherwise show
// the struct as raw bytes. It has to stay in the namespace of BrokenSettings to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const BrokenSettings& c) { return os << c.name; }

// Needs no content folder, since the rows are parsed straight from memory.
class SettingsProblems : public ::testing::TestWithParam<BrokenSettings> {};

// A field path points at the offending entry, not at its container. For ["A", "B", "A"] that is
// scenes[2], the second "A", because the first one was still valid when it was read. Likewise
// layers.B is blamed for reusing number 3, and the message names "A" as the holder.
const BrokenSettings kBrokenSettings[] = {
    {"UnknownKey", R"({"scene": ["A"]})", Kind::UnknownField, "scene", "unknown field"},
    {"ScenesNotList", R"({"scenes": "A"})", Kind::WrongType, "scenes", "expected an array"},
    {"SceneTwice", R"({"scenes": ["A", "B", "A"]})", Kind::BadValue, "scenes[2]", "\"A\" is listed twice"},
    {"SceneNameEscapes", R"({"scenes": ["../A"]})", Kind::BadValue, "scenes[0]", "not a usable scene name"},
    {"AliasToUnlisted", R"({"scenes": ["A"], "sceneAliases": {"b": "B"}})", Kind::BadValue, "sceneAliases.b",
     "\"B\" is not in the build list"},
    {"AliasShadowsScene", R"({"scenes": ["A", "B"], "sceneAliases": {"B": "A"}})", Kind::BadValue,
     "sceneAliases.B", "cannot be the name of a scene"},
    {"AliasNotString", R"({"scenes": ["A"], "sceneAliases": {"a": 1}})", Kind::WrongType, "sceneAliases.a",
     "expected a scene name"},
    {"TagTwice", R"({"tags": ["P", "P"]})", Kind::BadValue, "tags[1]", "listed twice"},
    {"LayerOutOfRange", R"({"layers": {"Sky": 32}})", Kind::BadValue, "layers.Sky", "0..31"},
    {"LayerNotNumber", R"({"layers": {"Sky": "high"}})", Kind::WrongType, "layers.Sky", "0..31"},
    {"LayerNumberTwice", R"({"layers": {"A": 3, "B": 3}})", Kind::BadValue, "layers.B",
     "already named \"A\""},
    {"IgnoredUnknownLayer", R"({"layers": {"A": 3}, "ignoredCollisions": [["A", "Z"]]})", Kind::BadValue,
     "ignoredCollisions[0][1]", "\"Z\" is not a layer"},
    {"IgnoredNotPair", R"({"layers": {"A": 3}, "ignoredCollisions": [["A"]]})", Kind::BadValue,
     "ignoredCollisions[0]", "a pair of layer names"},
    {"AxisWithoutName", R"({"inputAxes": [{"positive": "x"}]})", Kind::MissingField, "inputAxes[0].name",
     "needs a name"},
    {"AxisUnknownField", R"({"inputAxes": [{"name": "H", "positiv": "x"}]})", Kind::UnknownField,
     "inputAxes[0].positiv", "the fields are name, positive, negative"},
    {"AxisWrongType", R"({"inputAxes": [{"name": "H", "gravity": "fast"}]})", Kind::WrongType,
     "inputAxes[0].gravity", "expected a number"},
    {"AxisDeadZone", R"({"inputAxes": [{"name": "H", "dead": 2}]})", Kind::BadValue, "inputAxes[0].dead",
     "[0, 1)"},
    {"AxisTwice", R"({"inputAxes": [{"name": "H"}, {"name": "H"}]})", Kind::BadValue, "inputAxes[1].name",
     "defined twice"},
    {"SdkNotObject", R"({"sdk": []})", Kind::WrongType, "sdk", "expected an object"},
    {"NotAnObject", R"([1])", Kind::WrongType, "", "expected an object of settings"},
};

// Other problems may be reported beside the expected one. The file name is just the label handed
// to Parse, which has to come back in the problem.
TEST_P(SettingsProblems, AreReportedWithTheirField) {
    const BrokenSettings& c = GetParam();
    std::vector<ContentProblem> problems;
    ContentSettings::Parse(c.text, "settings.json", problems);
    const ContentProblem* match = nullptr;
    for (auto& p : problems)
        if (p.kind == c.kind && p.field == c.field) match = &p;
    // Must be an ASSERT, because match is dereferenced right after; on failure it prints the
    // problems that were found instead.
    ASSERT_NE(match, nullptr) << engine::DescribeAll(problems);
    EXPECT_NE(match->message.find(c.message), std::string::npos) << match->message;
    EXPECT_EQ(match->file, "settings.json");
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsProblems, ::testing::ValuesIn(kBrokenSettings),
                         [](const ::testing::TestParamInfo<BrokenSettings>& i) {
                             // The row's name becomes the end of the test name, as in
                             // Table/SettingsProblems.AreReportedWithTheirField/TagTwice.
                             // googletest requires such names to be unique and made of letters,
                             // digits and underscores.
                             return std::string(i.param.name);
                         });

// The comma between "A" and "B" is left out on the second line. The parser notices once it has
// read the whole unexpected string, so the reported column 17 is the closing quote of "B", not its
// start.
TEST_F(Settings, BrokenSettingsFailLoadContentWithTheirLocation) {
    Write("settings.json", "{\"scenes\": [\"Start\"],\n \"tags\": [\"A\" \"B\"]}");
    std::string error;
    EXPECT_FALSE(engine::LoadContent(error));
    EXPECT_NE(error.find(contentDir + "/settings.json:2:17: JSON syntax error"), std::string::npos) << error;

    // A missing file fails the load just as a broken one does, yet layer lookups still have to
    // work afterwards.
    std::filesystem::remove(contentDir + "/settings.json");
    EXPECT_FALSE(engine::LoadContent(error));
    EXPECT_NE(error.find("settings.json: the file does not exist"), std::string::npos) << error;
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);  // defaults stand in
}

}  // namespace
}  // namespace datatest
