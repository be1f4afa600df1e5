// Outside data that once killed the process: nesting deep enough to overflow the stack, numbers past the double
// range, NUL bytes, and files that are folders, devices or endless. Every reader of outside JSON refuses them
// with a message; none throws or crashes.
#include "tests/engine/data/ContentFixture.h"

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/ClipSpecReader.h"
#include "engine/core/FileText.h"
#include "engine/data/ContentFile.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/Resources.h"
#include "engine/input/ScriptedInput.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace datatest {
namespace {

using engine::ContentProblem;
using engine::ContentProblemKind;

// Feeds hostile text and unusual files to the code that reads outside data, and expects a refusal
// with a message in place of a crash. The first part crosses a list of bad texts with a list of
// readers, each wrapped to the same signature so that one loop covers every pair. The second part
// uses the content fixture to put folders, pipes, device links and oversized files where normal
// ones are expected, and follows the failure up through settings, controllers, clips and the
// content check.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct BadText {
    const char* what;
    std::string text;
    const char* message;  // what the refusal says
};

// Closes every level, so the text is valid JSON apart from its depth. A depth of 2 gives
// {"a":{"a":1}}.
std::string NestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

// The NUL case needs its explicit length of 10: two brackets, the NUL and seven letters. Built
// from a bare literal it would end at the NUL and leave [], which is valid. The overflow text is
// shaped like a list of key events, so the number is its only fault.
std::vector<BadText> BadTexts() {
    return {
        {"deep arrays", "[" + Nested(50000) + "]", "nesting deeper than"},
        {"deep objects", NestedObjects(50000), "nesting deeper than"},
        {"number overflow", R"([{"t": 1e999, "key": "Space", "down": true}])", "number overflow"},
        {"NUL then garbage", std::string("[]\0garbage", 10), "NUL byte"},
    };
}

// Each reader turns the text into a refusal (false / problems) carrying `message`.
struct Reader {
    const char* name;
    // Returns true when the text was accepted. On refusal the message must hold the reader's
    // explanation, whatever form the reader reports it in.
    std::function<bool(const std::string& text, std::string& message)> read;
};

// A new reader of outside JSON belongs in this list; the test below then runs it against every bad
// text.
std::vector<Reader> Readers() {
    return {
        {"ContentFile::Parse (controllers)",
         [](const std::string& text, std::string& message) {
             nlohmann::json out;
             std::vector<ContentProblem> problems;
             bool ok = engine::ContentFile::Parse(text, "c.json", out, problems);
             message = engine::DescribeAll(problems);
             return ok;
         }},
        {"JsonDocument (scenes, prefabs, settings)",
         [](const std::string& text, std::string& message) {
             engine::JsonDocument doc;
             std::vector<ContentProblem> problems;
             bool ok = doc.Parse(text, "s.json", problems);
             message = engine::DescribeAll(problems);
             return ok;
         }},
        {"ScriptedInput",
         [](const std::string& text, std::string& message) {
             engine::ScriptedInput script;
             // This reader fills the message itself, so no list of problems has to be turned into
             // text.
             return engine::ScriptedInput::Parse(text, "in.json", script, message);
         }},
        {"ClipSpecReader",
         [](const std::string& text, std::string& message) {
             std::vector<engine::ClipSpec> clips;
             std::vector<engine::ClipProblem> problems;
             // Its result is not given by a return value, so an empty problem list stands for
             // acceptance.
             engine::ClipSpecReader::Read(text, "clips.json", clips, problems);
             for (auto& p : problems) message += p.Describe() + "\n";
             return problems.empty();
         }},
        {"AnimatorController::FromText",
         [](const std::string& text, std::string& message) {
             std::vector<ContentProblem> problems;
             // A refused controller comes back as null, which is turned into the false the other
             // readers give.
             bool ok = engine::AnimatorController::FromText(text, "a.json", "A", problems) != nullptr;
             message = engine::DescribeAll(problems);
             return ok;
         }},
    };
}

TEST(OutsideJson, EveryReaderRefusesWhatOnceCrashedIt) {
    for (const Reader& r : Readers()) {
        for (const BadText& bad : BadTexts()) {
            std::string message;
            // Starts as true so that a reader which throws also fails the next expectation and
            // cannot pass for a refusal.
            bool ok = true;
            EXPECT_NO_THROW(ok = r.read(bad.text, message)) << r.name << " / " << bad.what;
            EXPECT_FALSE(ok) << r.name << " / " << bad.what;
            EXPECT_NE(message.find(bad.message), std::string::npos)
                << r.name << " / " << bad.what << "\n  got: " << message;
        }
    }
}

TEST(OutsideJson, NestingUpToTheLimitIsFine) {
    // Sits exactly on the limit. The pair of brackets added in the second call makes it one level
    // deeper, so the two calls together fix the boundary to the exact number.
    std::string text = Nested(engine::JsonDocument::kMaxDepth);
    nlohmann::json out;
    engine::ContentFile::JsonError error;
    EXPECT_TRUE(engine::ContentFile::ParseJson(text, out, error)) << error.message;
    EXPECT_FALSE(engine::ContentFile::ParseJson("[" + text + "]", out, error));
}

TEST(OutsideJson, ABigObjectKeepsFileOrderAndTheLastDuplicate) {
    // Big enough to take the hashed duplicate pass.
    std::string text = "{";
    // Writes k0 to k99, each with its own number as value and a comma after it, which leaves the
    // text ready for the two repeated keys.
    for (int i = 0; i < 100; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    text += "\"k3\": 1000, \"k0\": 2000}";
    engine::JsonDocument doc;
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(doc.Parse(text, "big.json", problems));
    const engine::JsonValue& root = doc.root();
    // 102 members were written and two of them repeat a key, so 100 remain.
    ASSERT_EQ(root.size(), 100u);
    // With the early k0 dropped, k1 moves to the front. The 98 keys that are not repeated fill
    // places 0 to 97, then k3 and k0 follow in the order of their last appearance.
    EXPECT_EQ(root.fields()[0].key, "k1");
    EXPECT_EQ(root.fields()[98].key, "k3");
    EXPECT_EQ(root.fields()[99].key, "k0");
    EXPECT_EQ(root.Get("k0")->u, 2000u);
    // A key without a duplicate must keep its value after others have been removed in front of it.
    EXPECT_EQ(root.Get("k50")->u, 50u);
}

class OutsideFiles : public ContentFixture {};

TEST_F(OutsideFiles, OnlyRegularFilesAreReadAndNeverPastTheLimit) {
    namespace fs = std::filesystem;
    fs::create_directories(dataDir + "/folder.json");
    // The link itself is harmless, but what it leads to never ends, so the file type has to be
    // judged after following the link.
    fs::create_symlink("/dev/zero", dataDir + "/zero.json");
    // Nothing ever writes to this pipe. An ordinary blocking open for reading would wait forever,
    // so a mistake here shows as a hanging test.
    ASSERT_EQ(::mkfifo((dataDir + "/pipe.json").c_str(), 0600), 0);
    // 4096 bytes against the limit of 1024 passed below, so it is refused for its size although it
    // is a regular file.
    std::ofstream(dataDir + "/big.json") << std::string(4096, ' ');
    struct Case {
        const char* file;
        engine::FileTextStatus status;
    } cases[] = {
        {"/folder.json", engine::FileTextStatus::NotRegular},
        {"/zero.json", engine::FileTextStatus::NotRegular},
        {"/pipe.json", engine::FileTextStatus::NotRegular},  // and the open does not wait for a writer
        {"/missing.json", engine::FileTextStatus::Missing},
        {"/big.json", engine::FileTextStatus::TooLarge},
    };
    for (const Case& c : cases) {
        std::string text, why;
        EXPECT_EQ(engine::ReadFileText(dataDir + c.file, text, why, 1024), c.status) << c.file;
        EXPECT_FALSE(why.empty()) << c.file;
        // A refused file must leave no partial text behind that a caller might go on to parse.
        EXPECT_TRUE(text.empty()) << c.file;
        // ReadText below is given no such limit, and 4096 bytes are acceptable to it.
        if (c.status == engine::FileTextStatus::TooLarge) continue;  // only past the small limit given here
        std::vector<ContentProblem> problems;
        EXPECT_FALSE(engine::ContentFile::ReadText(dataDir + c.file, text, problems)) << c.file;
        ASSERT_EQ(problems.size(), 1u);
        // At this level a folder, a device, a pipe and a missing file all give the same kind of
        // problem.
        EXPECT_EQ(problems[0].kind, ContentProblemKind::FileMissing);
    }
}

TEST_F(OutsideFiles, AClipFileLinkedToAnEndlessDeviceIsRefused) {
    std::filesystem::create_symlink("/dev/zero", dataDir + "/clips.json");
    auto library = engine::AudioClipLibrary::FromFile(dataDir + "/clips.json");
    // The library object is still created and carries the problem, so a caller has to look at its
    // problems to notice the failure.
    ASSERT_EQ(library->problems().size(), 1u);
    EXPECT_EQ(library->problems()[0].kind, engine::ClipProblemKind::FileUnreadable);
}

TEST_F(OutsideFiles, SettingsThatAreAFolderAreAProblemNotACrash) {
    // SetUp wrote a regular file under this name, and a folder cannot be created until it is gone.
    std::filesystem::remove(contentDir + "/settings.json");
    std::filesystem::create_directories(contentDir + "/settings.json");
    std::string error;
    EXPECT_FALSE(engine::LoadContent(error));
    EXPECT_NE(error.find("settings.json: the file cannot be read"), std::string::npos) << error;
}

TEST_F(OutsideFiles, AControllerWithAnOverflowingNumberLoadsAsNothing) {
    // What a character does when it starts: a broken template leaves the animator without a controller.
    Write("animators/Broken.json", R"({"layers": [{"name": "Base", "weight": 1e999}]})");
    // Starts out empty, so the assertion after the load relies on the log entry to show that the
    // file was really read and refused.
    engine::Ref<engine::AnimatorController> c;
    EXPECT_NO_THROW(c = engine::Resources::Load<engine::AnimatorController>("Broken"));
    EXPECT_FALSE(c);
    // Logged as a warning, not an error as with a broken scene: the load gives nothing and the
    // game carries on.
    EXPECT_TRUE(log.Contains("number overflow", engine::LogLevel::Warning)) << Logged();
}

// No scene here refers to the controller or the clips, so the check has to find these files by
// itself.
TEST_F(OutsideFiles, TheCheckReadsEveryControllerAndClipAndBlamesTheirOwnFiles) {
    Write("animators/Player1AnimatorWeapon.json", R"({"layers": [{"name": "Base", "weight": 1e999}]})");
    Write("audio/clips.json", R"({"clips": {"Punch": {"duration": -1, "layers": []}}})");
    // The explicit length carries the text past the NUL. A plain literal would end after the first
    // 15 bytes, which are a valid empty scene.
    Write("scenes/Other.json", std::string("{\"objects\": []}\0{\"trailing\": 1}", 32));
    std::vector<ContentProblem> problems = engine::CheckContent();
    std::string all = engine::DescribeAll(problems);
    // File and words must match within the same problem. Searching the joined text instead would
    // accept the right message blamed on the wrong file.
    auto reported = [&](const std::string& file, const std::string& words) {
        for (const ContentProblem& p : problems)
            if (p.file.find(file) != std::string::npos && p.Describe().find(words) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("animators/Player1AnimatorWeapon.json", "number overflow")) << all;
    EXPECT_TRUE(reported("audio/clips.json", "Punch")) << all;
    EXPECT_TRUE(reported("scenes/Other.json", "NUL byte")) << all;
}

}  // namespace
}  // namespace datatest
