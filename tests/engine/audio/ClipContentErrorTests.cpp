// Bad clips.json content: every problem is reported with its clip and field, the rest of the file stays
// usable, and nothing crashes.
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioClipLibrary;
using engine::ClipProblem;
using engine::ClipProblemKind;

// Feeds broken clip descriptions to AudioClipLibrary and checks both ways a problem comes out: the
// list from problems() and the error lines in the log. LogLines takes over the debug sink for its
// lifetime, so where it is declared decides which errors a test sees. The table test puts one bad
// clip beside a good one; the other tests cover several problems in one file, repeated requests
// for a clip and files that cannot be read at all.
class LogLines {
public:
    LogLines() {
        // The sink holds this object's address, so a LogLines has to stay where it was built until
        // its destructor runs.
        previous_ = engine::Debug::SetSink([this](engine::LogLevel l, std::string_view t) {
            if (l == engine::LogLevel::Error) errors.emplace_back(t);
        });
    }
    // Puts back the sink found at construction. Nested instances therefore have to end in reverse
    // order, as locals in a scope do.
    ~LogLines() { engine::Debug::SetSink(previous_); }
    std::vector<std::string> errors;

private:
    engine::Debug::Sink previous_;
};

// One row of the table: a label for the trace, the broken clip's JSON, and the kind and field path
// expected of the first problem.
struct BadEntry {
    const char* what;
    const char* clip;  // JSON of the clip "Bad"
    ClipProblemKind kind;
    const char* field;
};

// Field paths count from 0 and point at the innermost culprit, so "layers[1].freq" is the second
// layer. In "layer outlasts clip", 0.2 + 0.5 = 0.7 s runs past the 0.5 s clip. In "pattern does
// not divide", the tracks last 4 and 3 beats; 3 does not go into 4, and the shorter track,
// tracks[1], gets the blame.
const BadEntry kBadEntries[] = {
    {"no duration", R"({"layers": [{"type": "tone", "freq": 440}]})", ClipProblemKind::MissingField,
     "duration"},
    {"negative attack",
     R"({"duration": 1, "layers": [{"type": "tone", "freq": 440, "envelope": {"attack": -1}}]})",
     ClipProblemKind::OutOfRange, "layers[0].envelope.attack"},
    {"attack as text",
     R"({"duration": 1, "layers": [{"type": "tone", "freq": 440, "envelope": {"attack": "fast"}}]})",
     ClipProblemKind::WrongType, "layers[0].envelope.attack"},
    {"unknown wave", R"({"duration": 1, "layers": [{"type": "tone", "freq": 440, "wave": "sawtooth"}]})",
     ClipProblemKind::BadValue, "layers[0].wave"},
    {"typo in a key", R"({"duration": 1, "layers": [{"type": "tone", "frq": 440}]})",
     ClipProblemKind::UnknownField, "layers[0].frq"},
    {"tone without freq", R"({"duration": 1, "layers": [{"type": "noise"}, {"type": "tone"}]})",
     ClipProblemKind::MissingField, "layers[1].freq"},
    {"bad note name", R"({"duration": 1, "layers": [{"type": "tone", "freq": "H4"}]})",
     ClipProblemKind::BadValue, "layers[0].freq"},
    {"cutoff above hearing", R"({"duration": 1, "layers": [{"type": "noise", "filter": {"type": "lowpass",
     "cutoff": 30000}}]})",
     ClipProblemKind::OutOfRange, "layers[0].filter.cutoff"},
    {"layer outlasts clip",
     R"({"duration": 0.5, "layers": [{"type": "noise", "start": 0.2, "duration": 0.5}]})",
     ClipProblemKind::OutOfRange, "layers[0].duration"},
    {"voice with a consonant",
     R"({"duration": 1, "layers": [{"type": "voice", "pitch": [120], "vowels": "abc"}]})",
     ClipProblemKind::BadValue, "layers[0].vowels"},
    {"chord of one note", R"({"duration": 1, "layers": [{"type": "chord", "freqs": ["C4"]}]})",
     ClipProblemKind::BadValue, "layers[0].freqs"},
    {"layers and sequence", R"({"duration": 1, "layers": [], "sequence": {}})", ClipProblemKind::BadValue,
     "layers"},
    {"sequence without tempo",
     R"({"sequence": {"tracks": [{"notes": "x", "instrument": [{"type": "noise"}]}]}})",
     ClipProblemKind::MissingField, "sequence.tempo"},
    {"hold after a rest", R"({"sequence": {"tempo": 120, "tracks": [{"notes": "C4 . -",
     "instrument": [{"type": "tone"}]}]}})",
     ClipProblemKind::BadValue, "sequence.tracks[0].notes"},
    {"bad note token", R"({"sequence": {"tempo": 120, "tracks": [{"notes": "C4 Q9",
     "instrument": [{"type": "tone"}]}]}})",
     ClipProblemKind::BadValue, "sequence.tracks[0].notes"},
    {"hit on a note-following tone", R"({"sequence": {"tempo": 120, "tracks": [{"notes": "x .",
     "instrument": [{"type": "tone"}]}]}})",
     ClipProblemKind::MissingField, "sequence.tracks[0].instrument[0].freq"},
    {"pattern does not divide", R"({"sequence": {"tempo": 120, "tracks": [
     {"step": 1, "notes": "x x x x", "instrument": [{"type": "noise"}]},
     {"step": 1, "notes": "x x x", "instrument": [{"type": "noise"}]}]}})",
     ClipProblemKind::BadValue, "sequence.tracks[1].notes"},
};

TEST(ClipContentErrors, EachBadEntryNamesItsClipAndField) {
    for (const BadEntry& e : kBadEntries) {
        SCOPED_TRACE(e.what);
        // Built before the library, because the errors are logged while the text is read, and anew
        // for each row, so front() belongs to this row.
        LogLines log;
        const std::string text =
            std::string(R"({"clips": {"Good": {"duration": 0.1, "layers": [{"type": "tone",
            "freq": 440}]}, "Bad": )") +
            e.clip + "}}";
        auto lib = AudioClipLibrary::FromText(text, "content/audio/clips.json");
        ASSERT_FALSE(lib->problems().empty());
        // Only the first problem is compared; a row may give rise to more.
        const ClipProblem& p = lib->problems().front();
        EXPECT_EQ(p.kind, e.kind) << p.Describe();
        EXPECT_EQ(p.clip, "Bad");
        EXPECT_EQ(p.field, e.field) << p.Describe();
        EXPECT_EQ(p.file, "content/audio/clips.json");
        // The error is logged when the file is read, and names the file, clip and field.
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.errors.front().find("content/audio/clips.json"), std::string::npos);
        EXPECT_NE(log.errors.front().find("\"Bad\""), std::string::npos);
        EXPECT_NE(log.errors.front().find(e.field), std::string::npos);
        // The bad clip plays nothing; the good one next to it still works.
        EXPECT_FALSE(lib->Contains("Bad"));
        EXPECT_FALSE(lib->Get("Bad"));
        EXPECT_TRUE(lib->Get("Good"));
    }
}

TEST(ClipContentErrors, AllProblemsOfAFileAreCollected) {
    auto lib = AudioClipLibrary::FromText(R"({"clips": {
        "A": {"duration": -1, "layers": [{"type": "tone", "freq": 440, "gain": 9}]},
        "B": {"duration": 1, "layers": [{"type": "hum"}]}}, "extra": 1})",
                                          "clips.json");
    std::vector<std::string> fields;
    // Clip and field are joined into one string, so a single comparison checks the number of
    // problems, their order and their places.
    for (const auto& p : lib->problems()) fields.push_back(p.clip + ":" + p.field);
    // A problem outside any clip has an empty clip name, hence ":extra", and comes first although
    // the key is last in the text. Clip A yields two entries, so reading goes on after the first
    // mistake in a clip.
    EXPECT_EQ(fields,
              (std::vector<std::string>{":extra", "A:duration", "A:layers[0].gain", "B:layers[0].type"}));
    EXPECT_TRUE(lib->names().empty());
}

TEST(ClipContentErrors, AskingForABrokenOrUnknownClipLogsOnceAndYieldsNull) {
    auto lib =
        AudioClipLibrary::FromText(R"({"clips": {"Broken": {"duration": 1, "layers": "none"}}})", "c.json");
    // Declared after the library is read, so the error logged during reading is not caught and the
    // count below covers the Get calls alone.
    LogLines log;
    EXPECT_FALSE(lib->Get("Broken"));
    EXPECT_FALSE(lib->Get("Broken"));
    EXPECT_FALSE(lib->Get("Missing"));
    EXPECT_FALSE(lib->Get("Missing"));
    // Four calls, two names, two errors: the second request for a name stays quiet. The two
    // messages differ, so a broken clip can be told from a misspelt name.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("\"Broken\" in c.json has errors"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find("no clip named \"Missing\""), std::string::npos) << log.errors[1];
}

TEST(ClipContentErrors, UnreadableOrMalformedFilesGiveAnEmptyLibrary) {
    LogLines log;
    auto missing = AudioClipLibrary::FromFile("/nonexistent/brawltown/clips.json");
    // A file that cannot be read still gives a library object, not null, and the reason is its
    // single problem.
    ASSERT_EQ(missing->problems().size(), 1u);
    EXPECT_EQ(missing->problems()[0].kind, ClipProblemKind::FileUnreadable);
    EXPECT_FALSE(missing->Get("Click"));

    // Text cut off in the middle, a list where an object is expected, and an object with "clip"
    // instead of "clips". All three count as bad JSON for the whole file, with no clip kept.
    for (const char* text : {"{\"clips\": {", "[1, 2]", "{\"clip\": {}}"}) {
        SCOPED_TRACE(text);
        auto lib = AudioClipLibrary::FromText(text, "clips.json");
        ASSERT_EQ(lib->problems().size(), 1u);
        EXPECT_EQ(lib->problems()[0].kind, ClipProblemKind::BadJson);
        EXPECT_TRUE(lib->names().empty());
    }
}

}  // namespace
