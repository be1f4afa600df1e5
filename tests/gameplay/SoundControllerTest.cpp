// The level's sound controller: the effects and music gates, the opening sting of assistant levels, the jump
// voice of the two female characters and the `Static` handle.
#include "gameplay/audio/SoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::PlayerPrefs;
using game::SoundController;

namespace {

// Wakes a sound controller on an object with two audio sources and judges it by the plays that the
// recording audio backend has logged, looked up by clip name. Make builds the controller and
// points music and effects at its sources, so both are null before the first call and follow the
// latest controller after it. The music preference has to be set before Make, because it is read
// as the controller wakes, while the sound preference counts at each effect call. Records add up
// over a test, so a test that plays the same clip repeatedly compares with an earlier count.
class SoundControllerTest : public bt_test::EngineFixture {
protected:
    // Builds the controller object inactive, fills the clips, then wakes it (as a loaded scene would).
    SoundController* Make(bool asstLevel = false) {
        auto* go = engine::GameObject::Create("SoundController");
        // On an active object the component would wake inside AddComponent, before the flag and
        // the clips below are set.
        go->SetActive(false);
        // The order of the two sources matters: the controller plays music on the first and
        // effects on the second.
        music = go->AddComponent<engine::AudioSource>();
        music->loop = true;
        music->playOnAwake = false;
        effects = go->AddComponent<engine::AudioSource>();
        effects->playOnAwake = false;
        auto* sc = go->AddComponent<SoundController>();
        // Has to be set before waking, since that is when the controller chooses between the sting
        // and immediate music.
        sc->IsAsstLevel = asstLevel;
        sc->BgSound = engine::Resources::Load<engine::AudioClip>("LevelMusic1");
        sc->ActionSound = engine::Resources::Load<engine::AudioClip>("ActionSting");
        sc->clickSound = engine::Resources::Load<engine::AudioClip>("Click");
        sc->PunchSound = engine::Resources::Load<engine::AudioClip>("Punch");
        // The plain jump clip is filled in so that a test can show it stays silent; an unset clip
        // would prove nothing.
        sc->JumpSound = engine::Resources::Load<engine::AudioClip>("Jump");
        sc->JumpSound1 = engine::Resources::Load<engine::AudioClip>("FemaleJump");
        // Waking happens within this call, so a test can look for the music or the sting straight
        // after Make, without running a frame.
        go->SetActive(true);
        return sc;
    }
    engine::RecordingAudioBackend& rec() { return *engine::AudioSystem::Get().recorder(); }
    // Matches on the clip's name, not on the controller field that held it, so two fields sharing
    // a clip are counted together.
    std::vector<engine::AudioPlayRecord> Plays(const std::string& clip) { return rec().PlaysOf(clip); }

    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
};

// Effects asked for while the gate is closed are dropped, not queued: after it opens, each clip
// has exactly one record, from the second pair of calls.
TEST_F(SoundControllerTest, EffectsFollowSoundBoolAtTheMomentOfTheCallAndLeaveTheMusicAlone) {
    PlayerPrefs::SetInt("SoundBool", 0);
    PlayerPrefs::SetInt("MusicBool", 1);
    SoundController* sc = Make();
    ASSERT_EQ(SoundController::Static().get(), sc);
    sc->PlayClickSound();
    sc->PlayPunchSound();
    EXPECT_TRUE(Plays("Click").empty());
    EXPECT_TRUE(Plays("Punch").empty());
    ASSERT_EQ(Plays("LevelMusic1").size(), 1u);
    EXPECT_TRUE(music->isPlaying());

    // Turned on: two effects in one frame both sound, as overlapping one-shots of the effects source.
    PlayerPrefs::SetInt("SoundBool", 1);
    sc->PlayClickSound();
    sc->PlayPunchSound();
    auto click = Plays("Click"), punch = Plays("Punch");
    ASSERT_EQ(click.size(), 1u);
    ASSERT_EQ(punch.size(), 1u);
    EXPECT_TRUE(click[0].oneShot);
    EXPECT_EQ(click[0].source.get(), effects);
    EXPECT_EQ(punch[0].source.get(), effects);
    // Counts voices on both sources. Two effects on one source would leave fewer than three if the
    // second cut off the first.
    EXPECT_EQ(rec().voices().size(), 3u);  // music + two effects
}

// The preference is turned back on after waking and two seconds pass, longer than the music delay
// of an assistant level, to show that nothing picks the change up later.
TEST_F(SoundControllerTest, MusicOffAtWakeStaysOffForTheScene) {
    PlayerPrefs::SetInt("MusicBool", 0);
    Make();
    PlayerPrefs::SetInt("MusicBool", 1);
    Seconds(2);
    EXPECT_TRUE(Plays("LevelMusic1").empty());
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundControllerTest, AssistantLevelOpensWithTheStingAndStartsTheMusicOneSecondLater) {
    PlayerPrefs::SetInt("SoundBool", 1);
    PlayerPrefs::SetInt("MusicBool", 1);
    Make(/*asstLevel=*/true);
    ASSERT_EQ(Plays("ActionSting").size(), 1u);
    EXPECT_TRUE(Plays("LevelMusic1").empty());
    Seconds(0.9f);
    EXPECT_TRUE(Plays("LevelMusic1").empty());
    Seconds(0.2f);
    auto bg = Plays("LevelMusic1");
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0].source.get(), music);
    // Music runs as the source's own playback rather than as a one-shot, unlike the effects.
    EXPECT_FALSE(bg[0].oneShot);
    // The start falls on a frame, so the recorded time may be slightly off the exact second.
    EXPECT_NEAR(bg[0].time, 1.0, 0.05);
}

// Runs through characters 1 to 9 with the gate open. The expected total of two comes from 3 and 9,
// and JumpSound stays silent for all nine although it is set.
TEST_F(SoundControllerTest, OnlyCharactersThreeAndNineHaveAJumpVoice) {
    PlayerPrefs::SetInt("SoundBool", 1);
    SoundController* sc = Make();
    for (int n = 1; n <= 9; ++n) {
        PlayerPrefs::SetInt("SelectedChar", n);
        sc->PlayJumpSound();
    }
    EXPECT_EQ(Plays("FemaleJump").size(), 2u);
    EXPECT_TRUE(Plays("Jump").empty());
}

TEST_F(SoundControllerTest, UnsetClipOrMissingEffectsSourcePlaysNothing) {
    PlayerPrefs::SetInt("SoundBool", 1);
    SoundController* sc = Make();
    sc->PlayCarHitSound();  // CarHitSound is not set
    EXPECT_TRUE(rec().PlaysOf("CarHit").empty());

    // A controller object with only the music source: effects have nowhere to play and are dropped.
    auto* lone = engine::GameObject::Create("Lone");
    // With a single source, that source is taken for music and none is left for effects. The
    // object is already active, so the clip is assigned after waking, which is enough because
    // effects read their field when called.
    lone->AddComponent<engine::AudioSource>();
    auto* sc2 = lone->AddComponent<SoundController>();
    sc2->clickSound = engine::Resources::Load<engine::AudioClip>("Click");
    sc2->PlayClickSound();
    EXPECT_TRUE(Plays("Click").empty());
}

TEST_F(SoundControllerTest, StaticReadsNullOnceItsControllerIsGone) {
    SoundController* sc = Make();
    ASSERT_TRUE(SoundController::Static());
    engine::Destroy(&sc->gameObject());
    // Destroy takes effect during the frame, not at the call, so the handle is read only after one
    // has run.
    Frames(1);
    EXPECT_FALSE(SoundController::Static());
}

// Each effect operation by its registered name, with the clip field it plays.
struct EffectRow {
    // Has to match the registered spelling letter for letter, odd spellings included, because it
    // is passed to CallMethod.
    const char* method;
    // A pointer to member, so that the test can fill this one field on a fresh controller for each
    // row.
    engine::Ref<engine::AudioClip> SoundController::*clip;
};
// A newly registered play method needs a row here, or the name comparison at the end of the next
// test fails. The order of rows is free, as the names are sorted first.
const EffectRow kEffects[] = {
        {"PlayClickSound", &SoundController::clickSound},
        {"PlayActionSound", &SoundController::ActionSound},
        {"PlayCarExplosionSound", &SoundController::CarExplosionSound},
        {"PlayCarHitSound", &SoundController::CarHitSound},
        {"PlayDestEnabledSound", &SoundController::DestEnabledSoun},
        {"PlayHealthCollectedSound", &SoundController::HealthCollectedSoundd},
        {"PlaykeyAppearSound", &SoundController::keyAppearSound},
        {"PlayKeyollectedSound", &SoundController::KeyollectedSound},
        {"PlayPunchSound", &SoundController::PunchSound},
        {"PlayEnemyDieSund", &SoundController::EnemyDie},
        {"MalePlayerHitSund", &SoundController::MalePlayerHitSound},
        {"FeMalePlayerHitSund", &SoundController::FeMalePlayerHitSound},
        {"RoboPlayerHitSund", &SoundController::RoboPlayerHitSound},
        {"WeaponSwig", &SoundController::WeaponSwing},
        {"PlayStar1", &SoundController::Star1},
        {"PlayStar2", &SoundController::Star2},
        {"PlayStar3", &SoundController::Star3},
        {"PlayFinalLc", &SoundController::FinalLC},
        {"CharSelCam", &SoundController::CharSelCamMove},
        {"PlaymenuHitSund", &SoundController::MenuHitSound},
        {"BossPopUp1Sound", &SoundController::BossPopUp1},
        {"BossPopUp2Sound", &SoundController::BossPopUp2},
        {"BossPopUp3Sound", &SoundController::BossPopUp3},
        {"BigMAnMsg1Sound", &SoundController::BigMAnMsg1},
        {"BigMAnMsg2Sound", &SoundController::BigMAnMsg2},
        {"BigMAnMsg3Sound", &SoundController::BigMAnMsg3},
        {"BigMAnMsg4Sound", &SoundController::BigMAnMsg4},
        {"FirstAsstMsg1Sound", &SoundController::FirstAssistantPopup1},
        {"FirstAsstMsg2Sound", &SoundController::FirstAssistantPopup2},
        {"SecondAsstMsg1Sound", &SoundController::SecondAssistantPopup1},
        {"ThirdAsstMsg1Sound", &SoundController::ThirdAssistantPopup1},
        {"FourthAsstMsg1Sound", &SoundController::FourthAssistantPopup1},
        {"Kidnap1Sound", &SoundController::Kidnap1},
        {"Kidnap2Sound", &SoundController::kidnap2},
        {"PlayCarCatchFireSound", &SoundController::CarCatchFireSound},
        {"PlayKickSound", &SoundController::KickSound},
        {"PlayRunSound", &SoundController::RunSound},
        {"PlayEnemyHurtSund", &SoundController::EnemyHurt},
};

TEST_F(SoundControllerTest, EveryPlayOperationIsCallableByNameAndPlaysItsOwnClip) {
    PlayerPrefs::SetInt("SoundBool", 1);
    PlayerPrefs::SetInt("MusicBool", 1);
    PlayerPrefs::SetInt("SelectedChar", 3);  // a character with a jump voice
    // One clip serves every row, so whichever field is under test, its play is recorded under the
    // name Click.
    const auto probe = engine::Resources::Load<engine::AudioClip>("Click");
    ASSERT_TRUE(probe);
    // Starts with the two names that have no row in the table, because they are checked separately
    // after the loop.
    std::vector<std::string> covered = {"PlayBg", "PlayJumpSound"};
    for (const EffectRow& row : kEffects) {
        SCOPED_TRACE(row.method);
        covered.push_back(row.method);
        // A controller with only this operation's clip set: any other wiring plays nothing.
        auto* go = engine::GameObject::Create(row.method);
        // A placeholder for the music source, which makes fx the second source and therefore the
        // one for effects.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* fx = go->AddComponent<engine::AudioSource>();
        fx->playOnAwake = false;
        auto* sc = go->AddComponent<SoundController>();
        sc->*row.clip = probe;
        // Plays of earlier rows stay in the record, so each row must add exactly one to the count
        // before it.
        const size_t before = Plays("Click").size();
        ASSERT_TRUE(sc->CallMethod(row.method));
        const auto plays = Plays("Click");
        ASSERT_EQ(plays.size(), before + 1);
        EXPECT_EQ(plays.back().source.get(), fx);
        EXPECT_TRUE(plays.back().oneShot);
    }
    // The two operations that are not plain effects.
    SoundController* sc = Make();
    // Waking inside Make has already started the music once, so PlayBg is measured as one more
    // play. This local count hides the fixture's music source.
    const size_t music = Plays("LevelMusic1").size();
    EXPECT_TRUE(sc->CallMethod("PlayBg"));
    EXPECT_EQ(Plays("LevelMusic1").size(), music + 1);
    EXPECT_TRUE(sc->CallMethod("PlayJumpSound"));
    EXPECT_EQ(Plays("FemaleJump").size(), 1u);
    // And the table above covers every name the class registers.
    std::vector<std::string> registered = SoundController::StaticType().methods.Names();
    // Only the covered names are sorted here. The registered ones are compared as Names() returns
    // them, so they have to come in sorted order, and a duplicate row would fail too.
    std::sort(covered.begin(), covered.end());
    EXPECT_EQ(covered, registered);
}

}  // namespace
