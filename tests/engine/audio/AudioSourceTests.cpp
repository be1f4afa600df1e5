// AudioSource, PlayClipAtPoint and the audio system, headless: what plays is asserted through the recording
// backend, timing through frames of the engine clock.
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"

#include "tests/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::Ref;

// Frames of 1/8 s: every time below is exact in binary, so "ends at t = 0.5" is not a rounding question.
constexpr float kDt = 0.125f;

// Drives audio sources through an engine whose backend records voices instead of sounding them. A
// test makes a source, plays something, moves the clock with Step and then reads the recorder:
// plays() is the lasting log of what was started, voices() holds what sounds now, and stopCount()
// counts voices that were cut short. The last test swaps the recorder for the SDL mixer backend.
class AudioSourceTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // 0.5 s and 0.25 s tones: long enough to see frames pass, short enough to synthesise in no time.
        clips_ = engine::AudioClipLibrary::FromText(R"({"clips": {
            "Half": {"duration": 0.5, "layers": [{"type": "tone", "freq": 440}]},
            "Quarter": {"duration": 0.25, "layers": [{"type": "tone", "freq": 660}]}}})",
                                                    "test-clips.json");
        // The names must match the keys in the text above. A clip that failed to parse comes back
        // null and stops the set-up here, before a test can use it.
        half = clips_->Get("Half");
        quarter = clips_->Get("Quarter");
        ASSERT_TRUE(half && quarter);
        rec = AudioSystem::Get().recorder();
        ASSERT_NE(rec, nullptr) << "headless engines record instead of playing";
    }

    // Built inactive and then switched on, as a loaded scene would be, so playOnAwake sees the clip.
    AudioSource* MakeSource(const char* name = "Speaker", Ref<AudioClip> c = {}) {
        GameObject* go = GameObject::Create(name);
        // Adding the component to an active object would wake it before the clip is assigned, and
        // playOnAwake would find nothing to play.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = c;
        go->SetActive(true);
        return s;
    }
    // One frame is 0.125 s, so Step(4) moves the clock by 0.5 s, the length of "Half".
    void Step(int frames = 1) { Frames(frames, kDt); }

    std::unique_ptr<engine::AudioClipLibrary> clips_;
    Ref<AudioClip> half, quarter;
    // Not owned: it points at the audio system's current backend, so it is of use only until
    // SetBackend replaces that backend.
    engine::RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndAreRecordedWithVolumeTimeAndSource) {
    AudioSource* s = MakeSource("Effects");
    s->volume = 0.8f;
    // Moves the clock to 0.25 s first, so the recorded start time is told apart from a default of
    // 0.
    Step(2);
    s->PlayOneShot(half, 0.5f);
    s->PlayOneShot(half, 1.0f);
    s->PlayOneShot(quarter);
    ASSERT_EQ(rec->plays().size(), 3u);
    EXPECT_EQ(rec->voices().size(), 3u) << "all three sound at once";
    const auto& p = rec->plays();
    EXPECT_EQ(p[0].clip, "Half");
    // The recorded volume is the source's times the call's: 0.8 * 0.5 = 0.4 here, and 0.8 * 1.0 =
    // 0.8 for the next one.
    EXPECT_FLOAT_EQ(p[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(p[1].volume, 0.8f);
    EXPECT_EQ(p[2].clip, "Quarter");
    for (const auto& r : p) {
        EXPECT_TRUE(r.oneShot);
        EXPECT_DOUBLE_EQ(r.time, 0.25);
        EXPECT_EQ(r.source, s);
        EXPECT_EQ(r.sourceName, "Effects");
    }
    EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's main voice";

    Step(2);  // t = 0.5: the quarter-second clip has ended, the half-second ones still sound
    EXPECT_EQ(rec->voices().size(), 2u);
    Step(2);  // t = 0.75: all ended
    EXPECT_TRUE(rec->voices().empty());
}

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthOnGameTime) {
    AudioSource* s = MakeSource("Speaker", half);  // playOnAwake: starts at t = 0
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_FALSE(rec->plays()[0].oneShot);
    EXPECT_TRUE(s->isPlaying());
    Step(3);  // t = 0.375
    EXPECT_TRUE(s->isPlaying());
    Step(1);  // t = 0.5
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(rec->voices().empty());
    EXPECT_EQ(rec->stopCount(), 0) << "ran out, was not stopped";
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound) {
    AudioSource* s = MakeSource("Speaker", half);
    // With the scale at 0 the game clock stands still, yet four frames of 0.125 s still use up the
    // 0.5 s clip.
    engine::Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_FALSE(s->isPlaying());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, PitchShortensPlayback) {
    // Made without a clip, so playOnAwake starts nothing and the pitch is in place before the one
    // Play call.
    AudioSource* s = MakeSource("Speaker");
    s->pitch = 2.0f;
    s->clip = half;
    s->Play();
    Step(1);
    EXPECT_TRUE(s->isPlaying());
    Step(1);  // 0.25 s of a 0.5 s clip at double speed
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(rec->plays().back().pitch, 2.0f);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndStopSilencesOneShotsToo) {
    AudioSource* s = MakeSource("Music");
    s->loop = true;
    s->clip = quarter;
    s->Play();
    s->PlayOneShot(half);
    // The one-shot of 0.5 s runs out by itself in the first four frames, so only the loop is left.
    Step(20);  // 2.5 s: ten times the clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(rec->plays().size(), 2u) << "a loop is one voice, not a restart per pass";
    s->PlayOneShot(half);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(rec->voices().empty());
    // The two stops are the loop and the second one-shot. The first one-shot had already ended and
    // does not count.
    EXPECT_EQ(rec->stopCount(), 2);
    s->Play();
    EXPECT_TRUE(s->isPlaying()) << "Play after Stop starts again";
}

TEST_F(AudioSourceTest, PlayRestartsAndPauseHoldsThePosition) {
    AudioSource* s = MakeSource("Speaker", half);
    Step(2);    // 0.25 s in
    s->Play();  // restart: a new main voice replaces the old one
    EXPECT_EQ(rec->plays().size(), 2u);
    EXPECT_EQ(rec->voices().size(), 1u);
    // Without a rewind the voice would now be at 0.25 + 0.25 = 0.5 s and over, so the pause below
    // would have nothing to hold.
    Step(2);  // 0.25 s into the restarted voice
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(rec->voices().begin()->second.paused);
    // Eight frames are 1 s, twice the clip's length. A pause that let the position run on would
    // have ended the voice.
    Step(8);    // a second paused
    s->Play();  // resumes: 0.25 s left
    EXPECT_EQ(rec->plays().size(), 2u) << "resuming starts no new voice";
    EXPECT_TRUE(s->isPlaying());
    // Position 0.375 s of 0.5 s; the next frame reaches 0.5 s and ends it.
    Step(1);
    EXPECT_TRUE(s->isPlaying());
    Step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerLevelReachPlayingVoices) {
    AudioSource* s = MakeSource("Speaker");
    s->loop = true;
    s->clip = quarter;
    s->volume = 0.5f;
    s->Play();
    // The voice id is kept so that later gains are read from this same voice. Looking it up with
    // at() throws if the change had replaced the voice instead of adjusting it.
    const auto id = rec->plays().back().voice;
    EXPECT_FLOAT_EQ(rec->voices().at(id).gain, 0.5f);
    s->mute = true;
    // Setting the field does not touch the voice here; the new gain is read after a frame has
    // passed.
    Step();
    EXPECT_FLOAT_EQ(rec->voices().at(id).gain, 0.0f);
    s->mute = false;
    engine::AudioListener::SetVolume(0.5f);
    Step();
    // Source volume times listener volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(rec->voices().at(id).gain, 0.25f);
    EXPECT_FLOAT_EQ(rec->plays().back().volume, 0.5f) << "the record keeps what the caller asked for";
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisableOrDestroyStopVoices) {
    AudioSource* s = MakeSource("Speaker", half);
    s->loop = true;
    // playOnAwake already started a voice in MakeSource. This call replaces it, and the one-shot
    // adds a second, so both kinds are sounding when the object is switched off.
    s->Play();
    s->PlayOneShot(half);
    s->gameObject().SetActive(false);
    EXPECT_TRUE(rec->voices().empty()) << "deactivating the object stops its voices";
    EXPECT_FALSE(s->isPlaying());

    const size_t before = rec->plays().size();
    s->gameObject().SetActive(true);  // playOnAwake plays again on enable
    // Exactly one more play: the main clip starts again, the one-shot that was cut off does not.
    EXPECT_EQ(rec->plays().size(), before + 1);
    EXPECT_TRUE(s->isPlaying());

    engine::Destroy(&s->gameObject());
    // The frame lets the destruction go through before the voices are checked.
    Step();
    EXPECT_TRUE(rec->voices().empty());
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingWithAWarningAndNullClipsAreSilent) {
    AudioSource* s = MakeSource("Speaker");
    s->playOnAwake = false;
    s->PlayOneShot(nullptr);
    // Having nothing to play is silent and not worth a warning, unlike the disabled source below.
    s->Play();  // no clip
    EXPECT_TRUE(rec->plays().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    s->SetEnabled(false);
    s->PlayOneShot(half);
    EXPECT_TRUE(rec->plays().empty());
    EXPECT_TRUE(
        log.Contains("cannot play a disabled audio source on \"Speaker\"", engine::LogLevel::Warning));
}

TEST_F(AudioSourceTest, PlayClipAtPointObjectGoesAwayWhenTheClipEnds) {
    Step();
    AudioSource::PlayClipAtPoint(half, engine::Vector3(1, 2, 3), 0.7f);
    GameObject* go = GameObject::Find("One shot audio");
    ASSERT_NE(go, nullptr);
    // The Ref turns false once the object is destroyed. The raw pointer does not, so it must not
    // be used after the steps below.
    Ref<GameObject> ref(go);
    EXPECT_EQ(go->transform().position(), engine::Vector3(1, 2, 3));
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_EQ(rec->plays()[0].clip, "Half");
    EXPECT_FLOAT_EQ(rec->plays()[0].volume, 0.7f);
    EXPECT_EQ(rec->plays()[0].sourceName, "One shot audio");

    Step(3);  // 0.375 s of 0.5: still there
    EXPECT_TRUE(ref);
    Step(1);  // ended in this frame: destroyed at its end
    EXPECT_FALSE(ref);
    // The play record outlives its source: the reference in it reads as null afterwards instead of
    // dangling.
    EXPECT_FALSE(rec->plays()[0].source);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);

    AudioSource::PlayClipAtPoint(nullptr, engine::Vector3(0, 0, 0));
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr) << "a null clip makes no object";
}

TEST_F(AudioSourceTest, ClipsLoadByNameThroughResources) {
    // The audio module must be registered before clips can be loaded by name through Resources.
    engine::RegisterAudioModule();
    Ref<AudioClip> click = engine::Resources::Load<AudioClip>("Click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "Click");
    EXPECT_EQ(click->frequency(), 44100);
    // 0.07 s * 44100 samples per second = 3087.
    EXPECT_EQ(click->samples(), 3087);  // 0.07 s
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Click"), click) << "one clip object per session";

    EXPECT_FALSE(engine::Resources::Load<AudioClip>("NoSuchClip"));
    EXPECT_TRUE(log.Contains("NoSuchClip"));
}

// Content names a clip by its resource name: a prefab's AudioSource with "clip": "Chime" plays it on waking.
TEST_F(AudioSourceTest, ContentFieldsNameClipsAndPlayOnAwake) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(dataDir) / "content";
    fs::create_directories(content / "audio");
    fs::create_directories(content / "prefabs");
    std::ofstream(content / "audio" / "clips.json")
        << R"({"clips": {"Chime": {"duration": 0.5, "layers": [{"type": "tone", "freq": "E6"}]}}})";
    std::ofstream(content / "prefabs" / "Speaker.json") << R"({"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Chime", "volume": 0.25, "loop": true, "pitch": 1.5}]})";
    // The files are already written, and the data path and module are set before the first Load,
    // so the prefab's "Chime" is looked up in this folder.
    engine::Application::SetDataPath(content.string());
    engine::RegisterAudioModule();

    Ref<GameObject> prefab = engine::Resources::Load<GameObject>("Speaker");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(rec->plays().empty()) << "a template never wakes";
    // Only the copy wakes, so the single play recorded below must come from it and not from the
    // template.
    GameObject* copy = engine::Instantiate(*prefab);
    auto* src = copy->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying());
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_EQ(rec->plays()[0].clip, "Chime");
    EXPECT_FLOAT_EQ(rec->plays()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(rec->plays()[0].pitch, 1.5f);
    EXPECT_TRUE(rec->plays()[0].loop);
}

// The real backend under SDL's dummy driver (set for every test run): opens, plays, pauses, stops and closes
// without touching freed memory.
TEST_F(AudioSourceTest, SdlMixerBackendPlaysThroughTheMixer) {
    auto sdl = engine::SdlMixerBackend::Open();
    if (!sdl) GTEST_SKIP() << "no SDL audio driver available";
    // The recorder is no longer the backend from here on, so rec must not be read in the rest of
    // this test; only the source's own state is checked.
    AudioSystem::Get().SetBackend(std::move(sdl));
    AudioSource* s = MakeSource("Speaker", quarter);
    s->loop = true;
    s->Play();
    s->PlayOneShot(half, 0.5f);
    // The main voice is still looping when the pitch changes, so the change reaches a playing
    // voice as well as the one-shot started next.
    s->pitch = 1.5f;
    s->PlayOneShot(half);
    Step(2);
    s->Pause();
    s->Play();
    s->volume = 0.2f;
    Step(1);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Removes the mixer backend while the source still exists, which runs its closing path inside
    // the test.
    AudioSystem::Get().SetBackend(nullptr);
}

}  // namespace
