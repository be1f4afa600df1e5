// Controllers built over a base: patches of parameters, layers and states, chains of bases, bad bases, and
// the shipped player controllers, which must come out exactly as their full files did before they were
// rewritten over a base.
#include "tests/engine/anim/AnimTestSupport.h"

#include "engine/core/Application.h"
#include "engine/data/Resources.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using animtest::AnimFixture;

namespace {

// Every value of a loaded controller as text, one line per item, floats to full precision: two
// controllers with the same text behave the same.
std::string Canonical(const AnimatorController& c) {
    std::string out;
    // Nine significant digits tell any two different float values apart, so even the smallest
    // change reaches the text.
    auto f = [](float v) { return fmt::format("{:.9g}", v); };
    for (auto& p : c.parameters())
        out += fmt::format("param {} {} type={} f={} i={} b={}\n", p.name, p.nameHash,
                           static_cast<int>(p.type), f(p.defaultFloat), p.defaultInt, p.defaultBool);
    auto transition = [&](const char* what, const AnimatorController::Transition& t) {
        out += fmt::format("  {} to={} exit={}:{} duration={} offset={} self={}\n", what, t.destination,
                           t.hasExitTime, f(t.exitTime), f(t.duration), f(t.offset), t.canTransitionToSelf);
        for (auto& k : t.conditions)
            out += fmt::format("    if {} {} {}\n", k.parameter, static_cast<int>(k.mode), f(k.threshold));
    };
    // Counted by index because maxMotions takes the layer's number. Layers, states, transitions
    // and events are written in their stored order, so a mere reordering also changes the text.
    for (size_t li = 0; li < c.layers().size(); ++li) {
        auto& l = c.layers()[li];
        out += fmt::format("layer {} weight={} default={} maxMotions={}\n", l.name, f(l.defaultWeight),
                           l.defaultState, c.maxMotions(static_cast<int>(li)));
        for (auto& t : l.anyStateTransitions) transition("any", t);
        for (auto& s : l.states) {
            out += fmt::format(" state {} {} {} speed={} loop={} blend={} x={} y={}\n", s.name, s.nameHash,
                               s.fullPathHash, f(s.speed), s.loop, static_cast<int>(s.blend),
                               s.blendParameterX, s.blendParameterY);
            for (auto& m : s.motions)
                out += fmt::format("  motion length={} v=({}, {}, {}) w={} threshold={} at=({}, {})\n",
                                   f(m.length), f(m.velocity.x), f(m.velocity.y), f(m.velocity.z),
                                   f(m.angularVelocity), f(m.threshold), f(m.position.x), f(m.position.y));
            for (auto& b : s.bands) out += fmt::format("  band ({}, {})\n", f(b.x), f(b.y));
            for (auto& t : s.transitions) transition("transition", t);
            for (auto& e : s.events) {
                // The argument's type is written along with its value, so int 3 and float 3
                // differ. A type without a branch here prints only "other", which hides its value
                // from the comparisons.
                std::string arg = std::visit(
                    [&](auto& v) -> std::string {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, std::monostate>)
                            return "none";
                        else if constexpr (std::is_same_v<V, float>)
                            return "float " + f(v);
                        else if constexpr (std::is_same_v<V, int>)
                            return fmt::format("int {}", v);
                        else if constexpr (std::is_same_v<V, std::string>)
                            return "string " + v;
                        else
                            return "other";
                    },
                    e.argument);
                out += fmt::format("  event {} {} {}\n", f(e.time), e.function, arg);
            }
        }
    }
    return out;
}

// Each byte is XORed in before the multiplication, and the product wraps at 64 bits. Reading the
// text as unsigned char keeps bytes above 127 from being sign-extended into the upper bits. The
// stored digests depend on both this and the exact wording Canonical writes.
uint64_t Fnv64(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
    return h;
}

}  // namespace

// Gives each test a content folder of its own inside the temporary data folder, holding just the
// Walker controller, so tests can add broken or cyclic files without touching the shipped content.
class ControllerBases : public AnimFixture {
  protected:
    void SetUp() override {
        AnimFixture::SetUp();
        // dataDir is filled in by the base SetUp, which must therefore run first. The data path is
        // then moved here before the first Write, because controller files are found through it.
        content = dataDir + "/content";
        std::filesystem::create_directories(content + "/animators");
        Application::SetDataPath(content);
        Write("Walker", kWalker);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything loads it. Writing a name a second time replaces the file.
        std::ofstream(AnimatorController::PathOf(name), std::ios::trunc) << text;
    }
    std::unique_ptr<AnimatorController> Load(const std::string& name, std::vector<ContentProblem>& problems) {
        // Reads the file directly instead of through Resources, so the caller owns the result and
        // sees the list of problems.
        return AnimatorController::FromFile(AnimatorController::PathOf(name), name, problems);
    }
    // The canonical form of the named file, failing the test when it has problems.
    std::string Loaded(const std::string& name) {
        std::vector<ContentProblem> problems;
        auto c = Load(name, problems);
        EXPECT_TRUE(c) << name << ": " << DescribeAll(problems);
        // A function that returns a value cannot use ASSERT, so a failed load records the failure
        // and gives an empty text instead of dereferencing null.
        return c ? Canonical(*c) : std::string();
    }

    // Two layers; Walk blends on Forward; Hit has an event and a transition back.
    static constexpr const char* kWalker = R"({
      "parameters": [{"name": "Forward", "type": "Float"}, {"name": "Dead", "type": "Bool"}],
      "layers": [
        {"name": "Base", "defaultState": "Walk",
         "anyState": [{"to": "Hit", "conditions": [{"parameter": "Dead", "mode": "If"}]}],
         "states": [
           {"name": "Walk", "loop": true, "blend": {"parameters": ["Forward"], "motions": [
              {"threshold": 0, "length": 1}, {"threshold": 1, "length": 0.8, "velocity": [0, 0, 4]}]}},
           {"name": "Hit", "length": 0.5, "velocity": [0, 0, 1], "speed": 2,
            "events": [{"time": 0.5, "function": "Hit", "string": "Right"}],
            "transitions": [{"to": "Walk", "exitTime": 0.9}]},
           {"name": "Wave", "length": 2}]},
        {"name": "Upper", "weight": 0.5, "states": [{"name": "Idle", "length": 1}]}]})";

    std::string content;
};

TEST_F(ControllerBases, PatchesGiveTheControllerOfTheFullFile) {
    // A patch merges by name and keeps what it does not mention: Dead stays a parameter, Walk
    // keeps its loop and blend parameter, Hit keeps speed 2 and its transition. Lists such as
    // anyState, events and motions are replaced whole. A null removes: Hit loses its velocity, and
    // the state Wave disappears. Walker's any-state transition to Hit is gone because Heavy gives
    // a list of its own.
    Write("Heavy", R"({"base": "Walker",
      "parameters": [{"name": "Forward", "type": "Float", "default": 0.5}, {"name": "Rage", "type": "Int"}],
      "layers": {
        "Base": {"defaultState": "Hit",
                 "anyState": [{"to": "Stomp",
                               "conditions": [{"parameter": "Rage", "mode": "Greater", "threshold": 2}]}],
                 "states": {
                   "Walk": {"blend": {"motions": [{"threshold": 0, "length": 1.2},
                                                  {"threshold": 1, "length": 1.1}]}},
                   "Hit": {"length": 0.7, "velocity": null,
                           "events": [{"time": 0.25, "function": "Hit", "int": 3}]},
                   "Wave": null,
                   "Stomp": {"length": 1.5, "transitions": [{"to": "Walk", "exitTime": 1}]},
                   "Roar": {"length": 3, "loop": true}}},
        "Upper": {"weight": 1}}})");
    // What Heavy stands for, written out whole: new states follow the base's in the patch's order.
    Write("HeavyFull", R"({
      "parameters": [{"name": "Forward", "type": "Float", "default": 0.5}, {"name": "Dead", "type": "Bool"},
                     {"name": "Rage", "type": "Int"}],
      "layers": [
        {"name": "Base", "defaultState": "Hit",
         "anyState": [{"to": "Stomp",
                       "conditions": [{"parameter": "Rage", "mode": "Greater", "threshold": 2}]}],
         "states": [
           {"name": "Walk", "loop": true, "blend": {"parameters": ["Forward"], "motions": [
              {"threshold": 0, "length": 1.2}, {"threshold": 1, "length": 1.1}]}},
           {"name": "Hit", "length": 0.7, "speed": 2, "events": [{"time": 0.25, "function": "Hit", "int": 3}],
            "transitions": [{"to": "Walk", "exitTime": 0.9}]},
           {"name": "Stomp", "length": 1.5, "transitions": [{"to": "Walk", "exitTime": 1}]},
           {"name": "Roar", "length": 3, "loop": true}]},
        {"name": "Upper", "weight": 1, "states": [{"name": "Idle", "length": 1}]}]})");
    std::string heavy = Loaded("Heavy");
    EXPECT_EQ(heavy, Loaded("HeavyFull"));
    // Guards against a patch that is silently ignored, and the search for Roar against two texts
    // that are equal but lack the new state.
    EXPECT_NE(heavy, Loaded("Walker"));
    EXPECT_NE(heavy.find("state Roar"), std::string::npos) << heavy;

    // Through Resources, by its own name, as the game loads it.
    Ref<AnimatorController> c = Resources::Load<AnimatorController>("Heavy");
    // ASSERT, since the controller is dereferenced right below.
    ASSERT_TRUE(c);
    // The name is that of the file asked for, not that of the base it was built from.
    EXPECT_EQ(c->name(), "Heavy");
    EXPECT_EQ(Canonical(*c), heavy);
}

TEST_F(ControllerBases, BasesChain) {
    // Hit gets speed 3 here and length 0.6 in FastArmed. The result must hold both, which fails if
    // the second patch is applied to Walker directly or replaces Hit as a whole. Wave's length of
    // 1 must come through from the middle file untouched.
    Write("Fast", R"({"base": "Walker",
      "layers": {"Base": {"states": {"Hit": {"speed": 3}, "Wave": {"length": 1}}}}})");
    Write("FastArmed", R"({"base": "Fast", "parameters": [{"name": "Armed", "type": "Bool", "default": true}],
      "layers": {"Base": {"states": {"Hit": {"length": 0.6}}}}})");
    // The chain gives what one patch holding both changes gives over the first base.
    Write("FastArmedOnce", R"({"base": "Walker",
      "parameters": [{"name": "Armed", "type": "Bool", "default": true}],
      "layers": {"Base": {"states": {"Hit": {"speed": 3, "length": 0.6}, "Wave": {"length": 1}}}}})");
    // Without this, a FastArmed that changed nothing over Fast would be noticed only through the
    // comparison below.
    EXPECT_NE(Loaded("FastArmed"), Loaded("Fast"));
    EXPECT_EQ(Loaded("FastArmed"), Loaded("FastArmedOnce"));
}

// One faulty set of files and the problem it must produce. The file expected in the problem need
// not be the one loaded, since a fault may lie further down the chain of bases.
struct BadBaseCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;  // the first is loaded
    ContentProblemKind kind;
    const char* file;  // the file the problem names (ends with)
    const char* field;
    const char* message;  // part of the message
};

// GoogleTest prints a parameter with this when a case fails; otherwise it would fall back to a
// dump of the object's bytes.
std::ostream& operator<<(std::ostream& os, const BadBaseCase& c) { return os << c.name; }

// Joins the temporary content folder with the table, so Walker is there as a base for the cases
// that use it.
class BadBases : public ControllerBases, public ::testing::WithParamInterface<BadBaseCase> {};

// In the Cycle case A leads to B, B to C and C back to B. The problem is reported in C, whose base
// closes the circle, and the message leaves out A, which only leads into it. BrokenBaseText
// likewise names B although A is loaded. Fields are given as paths through the patch, with layers
// and states by name, not by their index in the combined controller.
const BadBaseCase kBadBases[] = {
    {"UnknownBase",
     {{"A", R"({"base": "Nobody"})"}},
     ContentProblemKind::BadBase,
     "animators/A.json",
     "base",
     "there is no controller \"Nobody\""},
    {"OwnBase",
     {{"A", R"({"base": "A"})"}},
     ContentProblemKind::BadBase,
     "animators/A.json",
     "base",
     "in a cycle: A -> A"},
    {"Cycle",
     {{"A", R"({"base": "B"})"}, {"B", R"({"base": "C"})"}, {"C", R"({"base": "B"})"}},
     ContentProblemKind::BadBase,
     "animators/C.json",
     "base",
     "in a cycle: B -> C -> B"},
    {"BaseNotAName",
     {{"A", R"({"base": 3})"}},
     ContentProblemKind::WrongType,
     "animators/A.json",
     "base",
     "expected the name of a controller"},
    {"BaseEscapes",
     {{"A", R"({"base": "../scenes/X"})"}},
     ContentProblemKind::BadBase,
     "animators/A.json",
     "base",
     "not a usable controller name"},
    {"BrokenBaseText",
     {{"A", R"({"base": "B"})"}, {"B", "{\"layers\": ["}},
     ContentProblemKind::SyntaxError,
     "animators/B.json",
     "",
     "JSON syntax error"},
    {"UnknownTopKey",
     {{"A", R"({"base": "Walker", "states": {}})"}},
     ContentProblemKind::UnknownField,
     "animators/A.json",
     "states",
     "a controller over a base has base, parameters, layers"},
    {"LayersAsArray",
     {{"A", R"({"base": "Walker", "layers": []})"}},
     ContentProblemKind::WrongType,
     "animators/A.json",
     "layers",
     "keyed by layer name"},
    {"UnknownLayer",
     {{"A", R"({"base": "Walker", "layers": {"Legs": {"weight": 1}}})"}},
     ContentProblemKind::UnresolvedReference,
     "animators/A.json",
     "layers.Legs",
     "no layer \"Legs\" in the base \"Walker\""},
    {"UnknownLayerKey",
     {{"A", R"({"base": "Walker", "layers": {"Upper": {"wieght": 1}}})"}},
     ContentProblemKind::UnknownField,
     "animators/A.json",
     "layers.Upper.wieght",
     "unknown key"},
    {"StatePatchNotObject",
     {{"A", R"({"base": "Walker", "layers": {"Base": {"states": {"Hit": 2}}}})"}},
     ContentProblemKind::WrongType,
     "animators/A.json",
     "layers.Base.states.Hit",
     "or null"},
    {"RemoveUnknownState",
     {{"A", R"({"base": "Walker", "layers": {"Base": {"states": {"Jog": null}}}})"}},
     ContentProblemKind::UnresolvedReference,
     "animators/A.json",
     "layers.Base.states.Jog",
     "no state \"Jog\" to remove"},
    {"RenameInPatch",
     {{"A", R"({"base": "Walker", "layers": {"Base": {"states": {"Hit": {"name": "X"}}}}})"}},
     ContentProblemKind::UnknownField,
     "animators/A.json",
     "layers.Base.states.Hit.name",
     "named by its key"},
    {"ParameterWithoutName",
     {{"A", R"({"base": "Walker", "parameters": [{"type": "Int"}]})"}},
     ContentProblemKind::WrongType,
     "animators/A.json",
     "parameters[0]",
     "with a \"name\""},
    // Problems of the combined controller name the layer and state the patch file names.
    {"BadValueInPatch",
     {{"A", R"({"base": "Walker", "layers": {"Base": {"states": {"Hit": {"length": 0}}}}})"}},
     ContentProblemKind::BadValue,
     "animators/A.json",
     "layers.Base.states.Hit.length",
     "out of range"},
    {"RemovedStateStillReached",
     {{"A", R"({"base": "Walker", "layers": {"Base": {"states": {"Walk": null}}}})"}},
     ContentProblemKind::UnresolvedReference,
     "animators/A.json",
     "layers.Base.states.Hit.transitions[0].to",
     "no state \"Walk\""},
    {"BadDefaultStateInPatch",
     {{"A", R"({"base": "Walker", "layers": {"Upper": {"defaultState": "Run"}}})"}},
     ContentProblemKind::UnresolvedReference,
     "animators/A.json",
     "layers.Upper.defaultState",
     "no state \"Run\""},
};

TEST_P(BadBases, AreReportedWithTheFileAndField) {
    const BadBaseCase& c = GetParam();
    // All files are written before the first is loaded, because loading it follows the bases at
    // once.
    for (auto& [name, text] : c.files) Write(name, text);
    std::vector<ContentProblem> problems;
    // A bad base or patch yields no controller at all, not one built from the parts that were
    // good.
    EXPECT_FALSE(Load(c.files.front().first, problems));
    const ContentProblem* match = nullptr;
    // Other problems may be reported beside the expected one, so the list is searched instead of
    // compared. Only the end of the file name is checked, as the folder in front differs from run
    // to run.
    for (const ContentProblem& p : problems)
        if (p.kind == c.kind && p.field == c.field && p.file.ends_with(c.file)) match = &p;
    // The whole list is printed when nothing matches, which shows whether the kind, the file or
    // the field was off. ASSERT keeps the null pointer from being used below.
    ASSERT_NE(match, nullptr) << "got:\n" << DescribeAll(problems);
    EXPECT_NE(match->message.find(c.message), std::string::npos) << match->message;
}

// Runs the test above once for each row of the table.
INSTANTIATE_TEST_SUITE_P(Table, BadBases, ::testing::ValuesIn(kBadBases),
                         [](const ::testing::TestParamInfo<BadBaseCase>& i) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters, digits or underscores.
                             return std::string(i.param.name);
                         });

// The canonical form of each player controller, as its full file gave it before the controllers were
// rewritten over PlayerAnimatorBase, with the lifting states (the throw's wind-up included) and the carrying
// layer added since. A change of any loaded value changes the digest.
TEST_F(AnimFixture, PlayerControllersOverTheBaseEqualTheirFullFiles) {
    // A digest stands for the complete text of one controller, so an intended change to a player
    // controller or to the base needs new digests for the controllers it reaches. A change to the
    // format in Canonical alters all of them without any controller having changed.
    const std::pair<const char*, uint64_t> kBefore[] = {
        {"Player1Animator", 0xa989cca2ac71364eull}, {"Player1AnimatorWeapon", 0xf82f81ad1eb0306cull},
        {"Player2Animator", 0x1c7944865cba7231ull}, {"Player2AnimatorWeapon", 0x00f1625af130f1c6ull},
        {"Player3Animator", 0x194f06dece3e3201ull}, {"Player3AnimatorWeapon", 0x8c3c96353b22856dull},
        {"Player4Animator", 0xad2f99a3ba99b1ecull}, {"Player4AnimatorWeapon", 0x411f98222c38afabull},
        {"Player5Animator", 0x804952e621cb244cull}, {"Player5AnimatorWeapon", 0x4e863ee128895764ull},
        {"Player6Animator", 0x9a12379bafac7ee8ull}, {"Player6AnimatorWeapon", 0x8434f2746bb70976ull},
        {"Player7Animator", 0xd493b02b55187b9bull}, {"Player7AnimatorWeapon", 0x3569c8cd461e0840ull},
        {"Player8Animator", 0x4b7a58a180dae91eull}, {"Player8AnimatorWeapon", 0x776139bd27738fcdull},
        {"Player9Animator", 0xf1650fbdb865fecfull}, {"Player9AnimatorWeapon", 0x9c8bff031658c374ull},
    };
    Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
    for (auto& [name, digest] : kBefore) {
        // Loaded by name through Resources, so the base is resolved from the shipped folder as
        // well.
        Ref<AnimatorController> c = Resources::Load<AnimatorController>(name);
        ASSERT_TRUE(c) << name;
        std::string text = Canonical(*c);
        // A digest cannot tell what changed, so the failure prints the full text, to be compared
        // with that of an earlier state of the content.
        EXPECT_EQ(Fnv64(text), digest) << name << " now loads as:\n" << text;
    }
}
