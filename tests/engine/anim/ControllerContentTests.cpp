// Controller files: the shipped test controller loads through Resources, a scene names one by resource name,
// and broken files are reported with the field and kind of each problem.
#include "tests/engine/anim/AnimTestSupport.h"

#include "engine/core/Application.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using animtest::AnimFixture;

// Covers the way from a resource name to a running state machine, then the two kinds of name that
// give no controller. The state checks run first, while the log is still free of warnings.
TEST_F(AnimFixture, ShippedControllerLoadsThroughResources) {
    Ref<AnimatorController> c = Resources::Load<AnimatorController>("TestWalker");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "TestWalker");
    ASSERT_EQ(c->layers().size(), 2u);
    // The default state is kept as an index into the layer's state list, so it has to be looked up
    // to get a name. The cast is there because the index type is not size_t.
    EXPECT_EQ(c->layers()[0].states[static_cast<size_t>(c->layers()[0].defaultState)].name, "Grounded");
    // Compares the two references, not the contents: a second load by the same name must hand back
    // the same controller object.
    EXPECT_TRUE(Resources::Load<AnimatorController>("TestWalker") == c) << "loaded once per session";

    Animator* a = Animated(c);
    a->gameObject().AddComponent<animtest::EventProbe>();  // receives the file's events
    EXPECT_TRUE(a->GetBool("OnGround")) << "Bool default from the file";
    // The parameter drives the states in both directions: 1 leads to Dead within 10 frames, and 2
    // leads back to Grounded within the next 20.
    a->SetInteger("DeadValue", 1);
    Frames(10);
    EXPECT_EQ(Current(a), "Dead");
    a->SetInteger("DeadValue", 2);
    Frames(20);
    EXPECT_EQ(Current(a), "Grounded");
    // Has to come before the failed loads below, because a missing controller logs a warning and
    // would spoil the zero count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // An unknown name gives an empty reference and a warning that contains the name, so the caller
    // must test the result before using it.
    EXPECT_FALSE(Resources::Load<AnimatorController>("NoSuchController"));
    EXPECT_TRUE(log.Contains("NoSuchController", LogLevel::Warning));
    // A name that climbs out of the controllers' folder with ".." loads nothing either.
    EXPECT_FALSE(Resources::Load<AnimatorController>("../settings"));
}

TEST_F(AnimFixture, SceneNamesTheControllerAndInstantiateCopiesIt) {
    namespace fs = std::filesystem;
    fs::path content = fs::path(dataDir) / "content";
    // Neither copy_file nor ofstream creates parent folders, so both folders must exist before the
    // files are written.
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "animators");
    fs::copy_file(fs::path(BT_SOURCE_DIR) / "content/animators/TestWalker.json",
                  content / "animators/TestWalker.json");
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // scene is complete on disk before it is loaded.
    std::ofstream(content / "scenes/Walk.json") << R"({"objects": [
        {"name": "Hero", "components": [{"type": "Animator", "controller": "TestWalker", "applyRootMotion": true,
                                         "updateMode": "UnscaledTime"}]}]})";
    // Resource and scene names are looked up under the data path, so it must point at the test's
    // own content before the scene loads.
    Application::SetDataPath(content.string());
    SceneLoader::InstallSceneProvider();
    ASSERT_TRUE(eng().LoadSceneNow("Walk"));

    GameObject* hero = GameObject::Find("Hero");
    ASSERT_TRUE(hero);
    Animator* a = hero->GetComponent<Animator>();
    ASSERT_TRUE(a);
    // Neither value is set in code here: both come from the component's entry in the scene file.
    EXPECT_TRUE(a->applyRootMotion);
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(Current(a), "Grounded");
    // Gives the original a parameter value, a play time and a position that differ from a fresh
    // start. Without this the checks on the copy would pass even if it inherited the running
    // state.
    a->SetFloat("Forward", 0.5f);
    Frames(30);

    GameObject* copy = Instantiate(*hero);
    Animator* b = copy->GetComponent<Animator>();
    ASSERT_TRUE(b);
    // The copy shares the controller itself; only the playing state, such as parameters and time,
    // is separate for each Animator.
    EXPECT_TRUE(b->runtimeAnimatorController() == a->runtimeAnimatorController());
    EXPECT_FLOAT_EQ(b->GetFloat("Forward"), 0) << "a copy starts from the controller's defaults";
    // No frame runs between Instantiate and this check, so the copy's clip must still stand at its
    // very start.
    EXPECT_NEAR(b->GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-6);
    // 30 frames are half a second, so 0.75 means the hero walked at 1.5 units per second. Copying
    // it has not moved it.
    EXPECT_NEAR(hero->transform().position().z, 0.75f, 1e-3f);
}

// Each row breaks one rule and is otherwise well formed, so the expected problem can be tied to
// that rule. "transition that can never fire", for example, names an existing state but has
// neither an exit time nor a condition.
TEST_F(AnimFixture, BrokenControllersReportEachProblemWithItsField) {
    struct Case {
        const char* what;
        const char* json;
        ContentProblemKind kind;
        // Path to the offending value, with dots between keys and zero-based indexes:
        // "layers[0].states[1].name" is the name of the first layer's second state. It is empty
        // for text that does not parse, and stops at the transition itself when no single key is
        // to blame.
        const char* field;
    } cases[] = {
        {"not JSON", "{\"layers\": [", ContentProblemKind::SyntaxError, ""},
        {"no layers", R"({"parameters": []})", ContentProblemKind::MissingField, "layers"},
        {"unknown key", R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "lenght": 2}]}]})",
         ContentProblemKind::UnknownField, "layers[0].states[0].lenght"},
        {"length missing", R"({"layers": [{"name": "L", "states": [{"name": "A"}]}]})",
         ContentProblemKind::MissingField, "layers[0].states[0].length"},
        {"length zero", R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0}]}]})",
         ContentProblemKind::BadValue, "layers[0].states[0].length"},
        {"transition to nowhere",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         ContentProblemKind::UnresolvedReference, "layers[0].states[0].transitions[0].to"},
        {"transition that can never fire",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1,
             "transitions": [{"to": "A"}]}]}]})",
         ContentProblemKind::BadValue, "layers[0].states[1].transitions[0]"},
        {"unknown parameter",
         R"({"layers": [{"name": "L", "anyState": [{"to": "A", "conditions": [{"parameter": "P", "mode": "If"}]}],
             "states": [{"name": "A", "length": 1}]}]})",
         ContentProblemKind::UnresolvedReference, "layers[0].anyState[0].conditions[0].parameter"},
        {"mode that does not fit the type",
         R"({"parameters": [{"name": "F", "type": "Float"}], "layers": [{"name": "L", "states": [
             {"name": "A", "length": 1, "transitions": [{"to": "A", "conditions": [
               {"parameter": "F", "mode": "Equals", "threshold": 1}]}]}]}]})",
         ContentProblemKind::BadValue, "layers[0].states[0].transitions[0].conditions[0].mode"},
        {"unknown parameter type", R"({"parameters": [{"name": "P", "type": "Double"}],
             "layers": [{"name": "L", "states": [{"name": "A", "length": 1}]}]})",
         ContentProblemKind::BadValue, "parameters[0].type"},
        {"duplicate state", R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1},
             {"name": "A", "length": 2}]}]})",
         ContentProblemKind::BadValue, "layers[0].states[1].name"},
        {"blend on a non-Float", R"({"parameters": [{"name": "I", "type": "Int"}], "layers": [{"name": "L",
             "states": [{"name": "A", "blend": {"parameters": ["I"], "motions": [{"threshold": 0, "length": 1}]}}]}]})",
         ContentProblemKind::BadValue, "layers[0].states[0].blend.parameters[0]"},
        {"thresholds out of order",
         R"({"parameters": [{"name": "F", "type": "Float"}], "layers": [{"name": "L",
             "states": [{"name": "A", "blend": {"parameters": ["F"], "motions": [
               {"threshold": 1, "length": 1}, {"threshold": 0, "length": 1}]}}]}]})",
         ContentProblemKind::BadValue, "layers[0].states[0].blend.motions[1].threshold"},
        {"event outside the clip", R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "events": [{"time": 1.5, "function": "Hit"}]}]}]})",
         ContentProblemKind::BadValue, "layers[0].states[0].events[0].time"},
        {"unknown default state", R"({"layers": [{"name": "L", "defaultState": "Z",
             "states": [{"name": "A", "length": 1}]}]})",
         ContentProblemKind::UnresolvedReference, "layers[0].defaultState"},
    };
    for (const Case& c : cases) {
        // A new list for each case, so a problem left from an earlier row cannot satisfy a later
        // one.
        std::vector<ContentProblem> problems;
        // The text is parsed from memory; the path is passed in so that problems can name their
        // file, which the match below checks.
        auto ctrl = AnimatorController::FromText(c.json, "animators/Broken.json", "Broken", problems);
        EXPECT_FALSE(ctrl) << c.what;
        // ASSERT leaves the whole test, so the remaining rows are skipped if a broken file reports
        // nothing.
        ASSERT_FALSE(problems.empty()) << c.what;
        bool found = false;
        // One problem must match in kind, field and file together. Further problems for the same
        // text are tolerated here; the exact count is checked in the next test.
        for (auto& p : problems)
            found |= p.kind == c.kind && p.field == c.field && p.file == "animators/Broken.json";
        EXPECT_TRUE(found) << c.what << ": got " << DescribeAll(problems);
    }
}

// Three unrelated mistakes in three states: a negative length in A, a transition from B to a
// missing state C, and a misspelled key in D.
TEST_F(AnimFixture, EveryProblemOfAFileIsCollected) {
    std::vector<ContentProblem> problems;
    auto ctrl = AnimatorController::FromText(R"({"layers": [{"name": "L", "states": [
        {"name": "A", "length": -1}, {"name": "B", "length": 1, "transitions": [{"to": "C", "exitTime": 1}]},
        {"name": "D", "length": 1, "speeed": 2}]}]})",
                                             "animators/Many.json", "Many", problems);
    EXPECT_FALSE(ctrl);
    // Exactly three: loading must not stop at the first problem, nor add follow-up problems caused
    // by the earlier ones.
    EXPECT_EQ(problems.size(), 3u) << DescribeAll(problems);
}
