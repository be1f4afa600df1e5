// JsonDocument holds the same values nlohmann::json parses from the same text, and refuses what it refuses.
#include "engine/data/JsonDocument.h"

#include "engine/data/ContentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::ContentProblem;
using engine::JsonDocument;

// Compares the engine's JSON document with nlohmann's parser on valid text, then pins down where
// the two need exact rules: key order, duplicates, error positions and the depth limit. The last
// test turns to the file cache that hands out shared documents. Each parse gets its own problem
// list, or a cleared one, because problems are added to the list the caller passes in.
TEST(JsonDocument, HoldsWhatNlohmannParses) {
    // Chosen for edges: minus zero, the smallest and largest 64-bit integers, an escaped surrogate
    // pair, a NUL inside a string, repeated keys and blank space around the text.
    const char* texts[] = {
        "null",
        "true",
        "[]",
        "{}",
        "-0",
        "[0, -1, 9223372036854775807, -9223372036854775808, 18446744073709551615, 1.5e300, -2.25, 1E-7]",
        R"({"a": {"b": [1, [2, [3, {}]], []]}, "c": "x"})",
        R"(["", "tab\tquote\"slash\\/", "\u00e9\u4e2d", "\ud83d\ude00", "nul\u0000inside"])",
        R"({"dup": 1, "other": 2, "dup": 3})",
        "  \n[1,\n 2]\n",
    };
    for (const char* text : texts) {
        std::vector<ContentProblem> problems;
        JsonDocument doc;
        ASSERT_TRUE(doc.Parse(text, "t.json", problems)) << text;
        // nlohmann also lets the last of two equal keys win, so the repeated key gives 3 on both
        // sides.
        EXPECT_EQ(doc.root().ToJson(), nlohmann::json::parse(text)) << text;
    }
}

TEST(JsonDocument, KeepsKeysInFileOrderAndTheLastDuplicate) {
    std::vector<ContentProblem> problems;
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"z": 1, "a": 2, "z": 3})", "t.json", problems));
    ASSERT_EQ(doc.root().size(), 2u);
    // The first z is dropped and the surviving one keeps its later place, so a comes before z
    // although z opened the text.
    EXPECT_EQ(doc.root().fields()[0].key, "a");
    EXPECT_EQ(doc.root().fields()[1].key, "z");
    EXPECT_EQ(doc.root().Get("z")->u, 3u);
}

TEST(JsonDocument, RefusesBrokenTextWithItsPosition) {
    struct Case {
        const char* text;
        int line, column;
    } cases[] = {
        {"", 1, 1},         {"[1, 2", 1, 6}, {"{\"a\" 1}", 1, 6},
        {"[1]\n  x", 2, 3}, {"[tru]", 1, 5}, {"\"unterminated", 1, 14},
    };
    for (const Case& c : cases) {
        std::vector<ContentProblem> problems;
        JsonDocument doc;
        EXPECT_FALSE(doc.Parse(c.text, "t.json", problems)) << c.text;
        // Exactly one problem: parsing stops at the first fault and adds no follow-up errors.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0].kind, engine::ContentProblemKind::SyntaxError);
        EXPECT_EQ(problems[0].line, c.line) << c.text;
        EXPECT_EQ(problems[0].column, c.column) << c.text;
    }
}

TEST(JsonDocument, RefusesNestingBeyondTheLimit) {
    // One level too many but with every bracket closed, so depth is the only reason left to refuse
    // it.
    std::string deep(JsonDocument::kMaxDepth + 1, '[');
    deep += std::string(JsonDocument::kMaxDepth + 1, ']');
    std::vector<ContentProblem> problems;
    JsonDocument doc;
    EXPECT_FALSE(doc.Parse(deep, "deep.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("nesting deeper than"), std::string::npos);

    std::string ok(JsonDocument::kMaxDepth, '[');
    ok += std::string(JsonDocument::kMaxDepth, ']');
    problems.clear();
    // Exactly the limit is accepted, and the same document object can be used again after a failed
    // parse.
    EXPECT_TRUE(doc.Parse(ok, "ok.json", problems));
}

// A file loaded again gives the kept document while its text is the same, and a fresh one as soon as any
// byte differs (same size, same second), or nothing when it became broken.
TEST(JsonDocument, LoadDocumentKeepsTheParseOnlyWhileTheTextIsTheSame) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / "brawltown-document-cache.json";
    // The temporary stream closes when the statement ends, so the next load sees the complete
    // text.
    auto write = [&](const char* text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; };
    std::vector<ContentProblem> problems;

    write(R"({"a": 1})");
    auto first = engine::ContentFile::LoadDocument(path.string(), problems);
    auto again = engine::ContentFile::LoadDocument(path.string(), problems);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first.get(), again.get()) << "the same text is not parsed again";

    // One digit differs and the length does not, so a cache that compared only size and coarse
    // file time would wrongly return the old document.
    write(R"({"a": 2})");
    auto edited = engine::ContentFile::LoadDocument(path.string(), problems);
    ASSERT_TRUE(edited);
    EXPECT_NE(edited.get(), first.get());
    EXPECT_EQ(edited->root().Get("a")->number(), 2);
    EXPECT_EQ(first->root().Get("a")->number(), 1) << "a document handed out stays as it was";
    EXPECT_TRUE(problems.empty());

    // The earlier good text is still known to the cache at this point, and it must not be returned
    // for the broken file.
    write(R"({"a": )");
    EXPECT_EQ(engine::ContentFile::LoadDocument(path.string(), problems), nullptr);
    EXPECT_FALSE(problems.empty());
    // Cleared so that the check after the removal proves the missing file reports a problem of its
    // own.
    problems.clear();
    fs::remove(path);
    EXPECT_EQ(engine::ContentFile::LoadDocument(path.string(), problems), nullptr) << "a missing file";
    EXPECT_FALSE(problems.empty());
    // The cache outlives the test, so it is emptied to leave no documents from this path for later
    // tests.
    engine::ContentFile::ClearDocumentCache();
}

}  // namespace
