// Procedural clip synthesis: determinism, the shape of tones, envelopes, sweeps and sequences, and the
// shipped clip file.
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioClipLibrary;
using engine::ClipSynthesizer;

// Renders clips from JSON descriptions and measures the samples, since there is no reference audio
// to compare with. Library and Render turn a description into a sample vector; FrequencyIn, PeakIn
// and SameBits then measure pitch, level and exact equality over chosen stretches of time. Times
// are in seconds and become sample indices through this rate. Some tests use small clips written
// for one property, others go through the shipped clip file, and the last ones check when
// rendering happens and what length is told beforehand.
constexpr int kFs = ClipSynthesizer::kSampleRate;

// Takes only the entries, as "name": {...} pairs parted by commas, and adds the braces around
// them.
std::unique_ptr<AudioClipLibrary> Library(const std::string& clips) {
    return AudioClipLibrary::FromText("{\"clips\": {" + clips + "}}", "test-clips.json");
}

std::vector<float> Render(AudioClipLibrary& lib, const std::string& name) {
    auto clip = lib.Get(name);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. A
    // missing clip therefore goes on as an empty vector.
    EXPECT_TRUE(clip) << name;
    return clip ? clip->data() : std::vector<float>{};
}

// Frequency from upward zero crossings in [from, to) seconds.
double FrequencyIn(const std::vector<float>& s, double from, double to) {
    // The end is cut to the clip's length. The loop starts one past the window's first sample, so
    // s[i - 1] stays inside the window.
    const size_t a = static_cast<size_t>(from * kFs), b = std::min(s.size(), static_cast<size_t>(to * kFs));
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    // N crossings enclose N - 1 whole periods. With 442 crossings spread over 44100 samples at
    // 44100 Hz the result is 441 Hz. Fewer than two crossings give 0, which also avoids dividing
    // by a zero distance.
    return crossings > 1 ? (crossings - 1) * double(kFs) / double(last - first) : 0.0;
}

// Largest absolute sample in the window, or 0 when the window is empty or lies past the end of the
// clip.
float PeakIn(const std::vector<float>& s, double from, double to) {
    float p = 0;
    for (size_t i = static_cast<size_t>(from * kFs); i < std::min(s.size(), static_cast<size_t>(to * kFs));
         ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

// Compares bytes, so it is stricter than ==: 0.0 and -0.0 differ. The sizes are checked first, so
// memcmp never reads past the shorter vector.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(ClipSynthesis, SameClipSynthesisedTwiceIsBitIdentical) {
    // Two independent libraries over the shipped file: noise, voices and a looping sequence with drum noise.
    const std::string file = std::string(BT_SOURCE_DIR) + "/content/audio/clips.json";
    auto a = AudioClipLibrary::FromFile(file);
    auto b = AudioClipLibrary::FromFile(file);
    for (const char* name :
         {"CarExplosion", "Glass", "MaleHurt", "BossPopUp1", "CarCatchFire", "MenuMusic"}) {
        SCOPED_TRACE(name);
        auto ca = a->Get(name);
        auto cb = b->Get(name);
        ASSERT_TRUE(ca && cb);
        // Makes sure two separate renderings are compared and not one clip with itself.
        EXPECT_NE(ca.get(), cb.get());
        EXPECT_TRUE(SameBits(ca->data(), cb->data()));
    }
}

TEST(ClipSynthesis, NoiseIsSeededByClipName) {
    const std::string body = R"({"duration": 0.1, "layers": [{"type": "noise"}]})";
    auto lib = Library("\"HitA\": " + body + ", \"HitB\": " + body);
    auto a = Render(*lib, "HitA");
    auto b = Render(*lib, "HitB");
    // SameBits also returns false for different lengths, so without this check the next line could
    // pass for the wrong reason.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_FALSE(SameBits(a, b)) << "two clips with the same layers must not share their noise";
}

TEST(ClipSynthesis, ToneHasItsFrequencyDurationAndEnvelope) {
    auto lib = Library(R"(
        "Beep": {"duration": 1.0, "gain": 0.5, "layers": [{"type": "tone", "freq": 441,
                 "envelope": {"attack": 0.1, "decay": 0, "sustain": 1, "release": 0.2}}]},
        "Named": {"duration": 0.5, "layers": [{"type": "tone", "freq": "A4"}]},
        "Hz": {"duration": 0.5, "layers": [{"type": "tone", "freq": 440}]})");
    auto s = Render(*lib, "Beep");
    ASSERT_EQ(s.size(), size_t(kFs));
    // The window lies between the end of the attack at 0.1 s and the start of the release at 0.8
    // s.
    EXPECT_NEAR(FrequencyIn(s, 0.2, 0.7), 441.0, 1.0);
    // Attack rises from silence, the sustain holds full level, the release ends at silence.
    EXPECT_LT(PeakIn(s, 0.0, 0.01), 0.06f);
    // The clip's gain of 0.5 sets the level of the sustained part.
    EXPECT_NEAR(PeakIn(s, 0.3, 0.7), 0.5f, 0.005f);
    // A straight-line release over 0.2 s would still be at 0.5 * 0.01 / 0.2 = 0.025 at 0.99 s, so
    // this bound asks for one that flattens out towards its end.
    EXPECT_LT(PeakIn(s, 0.99, 1.0), 0.01f);
    EXPECT_TRUE(SameBits(Render(*lib, "Named"), Render(*lib, "Hz"))) << "A4 is 440 Hz";
}

TEST(ClipSynthesis, SweepEndsAtItsTargetFrequency) {
    auto lib = Library(R"("Drop": {"duration": 1.0, "layers": [{"type": "tone", "freq": 800, "to": 200,
                          "envelope": {"attack": 0.01, "release": 0.01}}]})");
    auto s = Render(*lib, "Drop");
    // Exponential sweep: the geometric middle (400 Hz) is reached halfway.
    EXPECT_NEAR(FrequencyIn(s, 0.0, 0.05), 800.0 * std::pow(0.25, 0.025), 15.0);
    // The frequency at time t is 800 * 0.25^t, which gives 400 at t = 0.5. The windows are short
    // because the pitch moves inside them, and each expected value belongs to the window's centre.
    EXPECT_NEAR(FrequencyIn(s, 0.475, 0.525), 400.0, 8.0);
    // The centre is 0.955 s, which is 0.045 s before the end: 200 * 4^0.045 is about 212.9 Hz.
    EXPECT_NEAR(FrequencyIn(s, 0.93, 0.98), 200.0 * std::pow(4.0, 0.045), 8.0);
}

TEST(ClipSynthesis, ChordStrumDelaysEachNote) {
    auto lib = Library(R"("Strum": {"duration": 0.6, "layers": [{"type": "chord", "freqs": ["C5", "G5"],
                           "strum": 0.3, "envelope": {"attack": 0.001, "release": 0.01}}]})");
    auto s = Render(*lib, "Strum");
    // The window closes at 0.28 s, before the second note enters at 0.3 s. With both notes
    // sounding, the crossings would no longer give C5's 523.25 Hz.
    EXPECT_NEAR(FrequencyIn(s, 0.05, 0.28), 523.25, 3.0) << "only the first note before the strum delay";
    EXPECT_GT(PeakIn(s, 0.35, 0.55), PeakIn(s, 0.05, 0.28) * 1.3f) << "the second note joins";
}

TEST(ClipSynthesis, SequencePatternsRepeatToFillTheLength) {
    // 120 bpm, 8 beats = 4 s; the 4-step pattern of half-beat steps (1 s) plays four times. No noise, so
    // every pass is sample-identical.
    auto lib = Library(R"("Riff": {"sequence": {"tempo": 120, "beats": 8, "tracks": [
        {"step": 0.5, "notes": "C4 E4 - .", "instrument": [{"type": "tone", "wave": "triangle",
         "envelope": {"attack": 0.005, "release": 0.05}}]}]}})");
    auto s = Render(*lib, "Riff");
    // At least 4 s and not exactly: a sequence that does not loop may keep a tail after its last
    // beat.
    ASSERT_GE(s.size(), size_t(4 * kFs));
    // A step is half a beat, 0.25 s at 120 bpm. C4 fills 0 to 0.25 s, E4 with its hold 0.25 to
    // 0.75 s, and the rest runs to 1 s. The measuring windows stay a little inside these borders.
    EXPECT_NEAR(FrequencyIn(s, 0.02, 0.23), 261.63, 2.0);
    EXPECT_NEAR(FrequencyIn(s, 0.27, 0.73), 329.63, 2.0) << "E4 is held for two steps";
    // E4 ends at 0.75 s and its release takes 0.05 s, so silence starts at 0.80 s.
    EXPECT_LT(PeakIn(s, 0.80, 1.0), 1e-6f) << "the rest is silent after E4's release";
    const size_t pass = kFs;  // 1 s
    // Compares the second pass with the third, sample by sample. ASSERT stops at the first
    // difference instead of reporting thousands.
    for (size_t i = 0; i < pass; ++i) ASSERT_EQ(s[i + 2 * pass], s[i + pass]) << "sample " << i;
}

TEST(ClipSynthesis, LoopFoldsTailsOntoTheStartAndHasExactLength) {
    // A note in the second half of a 2 s pattern rings 0.5 s past the end. Played once, the clip keeps that
    // tail; as a loop it is exactly 2 s and the tail continues at the start, so the seam carries on without a
    // cut.
    const std::string seq = R"({"tempo": 60, "beats": 2, "tracks": [{"step": 1, "notes": ". A3",
        "instrument": [{"type": "tone", "envelope": {"attack": 0.01, "release": 0.5}}]}]})";
    // Both clips share the same sequence and gain, so the loop flag is the only thing that can
    // make them differ.
    auto lib = Library("\"Bed\": {\"gain\": 0.5, \"loop\": true, \"sequence\": " + seq +
                       "}, \"Once\": {\"gain\": 0.5, \"sequence\": " + seq + "}");
    auto loop = Render(*lib, "Bed");
    auto once = Render(*lib, "Once");
    const size_t n = 2 * kFs;
    ASSERT_EQ(loop.size(), n);
    // At 60 bpm the A3 sounds from 1 s to 2 s and its release of 0.5 s ends at 2.5 s.
    ASSERT_EQ(once.size(), size_t(2.5 * kFs));
    // The pattern opens with a rest, so whatever is heard here can only be the folded tail.
    EXPECT_GT(PeakIn(loop, 0.0, 0.4), 0.05f) << "the tail sounds at the loop's start";
    // Sample i of the loop must equal the sample i places after the 2 s mark in the single play.
    // The loop runs over the 0.5 s of tail, and the tolerance leaves room for float rounding.
    for (size_t i = 0; i < once.size() - n; ++i) ASSERT_NEAR(loop[i], once[n + i], 1e-6f) << "sample " << i;
}

TEST(ClipSynthesis, ShippedClipsReadCleanlyAndCoverTheGamesSounds) {
    auto lib = AudioClipLibrary::FromFile(std::string(BT_SOURCE_DIR) + "/content/audio/clips.json");
    // Each problem becomes a failure of its own without ending the test, so one run lists them
    // all.
    for (const auto& p : lib->problems()) ADD_FAILURE() << p.Describe();
    // Every sound the game's sound controller and screens name needs a clip of its own.
    const char* needed[] = {"Click",
                            "ActionSting",
                            "CarExplosion",
                            "CarHit",
                            "CarCatchFire",
                            "DestinationReached",
                            "HealthCollected",
                            "KeyAppear",
                            "KeyCollected",
                            "Punch",
                            "Kick",
                            "MenuHit",
                            "WeaponSwing",
                            "Throw",
                            "Lift",
                            "Glass",
                            "Coin",
                            "Star1",
                            "Star2",
                            "Star3",
                            "LevelComplete",
                            "LevelFail",
                            "CharSelCamMove",
                            "Run",
                            "Jump",
                            "FemaleJump",
                            "MaleHurt",
                            "FemaleHurt",
                            "RoboHurt",
                            "EnemyHurt",
                            "EnemyDie",
                            "SuperCharge",
                            "SuperRelease",
                            "BossPopUp1",
                            "BossPopUp2",
                            "BossPopUp3",
                            "BigManMsg1",
                            "BigManMsg2",
                            "BigManMsg3",
                            "BigManMsg4",
                            "FirstAssistantPopup1",
                            "FirstAssistantPopup2",
                            "SecondAssistantPopup1",
                            "ThirdAssistantPopup1",
                            "FourthAssistantPopup1",
                            "Kidnap1",
                            "Kidnap2",
                            "MenuMusic",
                            "LevelMusic1",
                            "LevelMusic2"};
    // Contains is also false for a clip that was read with errors, so a broken entry fails here
    // just like an absent one.
    for (const char* n : needed) EXPECT_TRUE(lib->Contains(n)) << n;
    for (const char* bed : {"MenuMusic", "LevelMusic1", "LevelMusic2"}) {
        const auto* spec = lib->FindSpec(bed);
        ASSERT_TRUE(spec) << bed;
        EXPECT_TRUE(spec->loop) << bed << " is a music bed and must loop seamlessly";
    }
}

// Every shipped clip renders to something audible that never clips.
TEST(ClipSynthesis, ShippedClipsAreAudibleAndWithinFullScale) {
    auto lib = AudioClipLibrary::FromFile(std::string(BT_SOURCE_DIR) + "/content/audio/clips.json");
    // names() leaves out clips that have errors, so this loop covers only the ones that can be
    // played.
    for (const std::string& name : lib->names()) {
        SCOPED_TRACE(name);
        auto s = Render(*lib, name);
        ASSERT_FALSE(s.empty());
        float peak = 0;
        for (float x : s) {
            // Has to come before the maximum: std::max(peak, NaN) keeps peak, so a NaN sample
            // would otherwise go unnoticed.
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f) << "too quiet to hear";
    }
}

}  // namespace

namespace {

// Handing out a clip renders nothing; its length is told without rendering when the description fixes it
// (layered clips, loops), and is the rendered length in every case - including a sequence whose tails make
// it longer than its beats.
TEST(ClipSynthesis, ClipsAreRenderedOnFirstReadAndTellTheirLengthFirst) {
    const std::string seq = R"({"tempo": 60, "beats": 2, "tracks": [{"step": 1, "notes": ". A3",
        "instrument": [{"type": "tone", "envelope": {"attack": 0.01, "release": 0.5}}]}]})";
    auto lib = Library(R"("Beep": {"duration": 0.25, "layers": [{"type": "tone", "freq": 440}]},)"
                       "\"Bed\": {\"loop\": true, \"sequence\": " + seq + "}, \"Once\": {\"sequence\": " + seq + "}");
    struct Case {
        const char* name;
        bool lengthWithoutRendering;
    };
    // "Once" lasts 2 s of beats plus a tail of 0.5 s, and the length with the tail is known only
    // after rendering. The loop folds its tail in and "Beep" states its duration, so both can
    // answer at once.
    for (const Case c : {Case{"Beep", true}, Case{"Bed", true}, Case{"Once", false}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        // This holder is shared with the clip fetched below, which is why made() can tell whether
        // the clip has been rendered.
        auto samples = lib->LazySamples(c.name, error);
        ASSERT_TRUE(samples) << error;
        auto clip = lib->Get(c.name);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(samples->made()) << "getting a clip must not synthesise it";
        // Asked before data() is read, since that call would render the clip and hide whether the
        // length alone had done so.
        const int frames = clip->samples();
        // Only "Once" may have been rendered by asking for its length.
        EXPECT_EQ(samples->made(), !c.lengthWithoutRendering);
        EXPECT_EQ(static_cast<size_t>(frames), clip->data().size());
        EXPECT_TRUE(samples->made());
        // The samples made on demand equal those from rendering the description directly, so the
        // lazy path changes nothing in the sound.
        EXPECT_EQ(clip->data(), ClipSynthesizer::Render(*lib->FindSpec(c.name)));
    }
}

// The length told in advance is the rendered one for every shipped clip.
TEST(ClipSynthesis, ShippedClipsTellTheirRenderedLength) {
    auto lib = AudioClipLibrary::FromFile(std::string(BT_SOURCE_DIR) + "/content/audio/clips.json");
    for (const std::string& name : lib->names()) {
        const auto* spec = lib->FindSpec(name);
        const long told = ClipSynthesizer::RenderedLength(*spec);
        // A negative length means it cannot be told before rendering. Such clips are skipped, as
        // there is no promise to check.
        if (told >= 0) {
            // A wrong length told in advance would disagree with the number of samples that data()
            // later delivers.
            EXPECT_EQ(static_cast<size_t>(told), ClipSynthesizer::Render(*spec).size()) << name;
        }
    }
}

}  // namespace
