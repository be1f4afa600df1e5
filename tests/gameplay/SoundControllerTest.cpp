// The level's sound controller: the effects and music gates, the opening sting of assistant levels, the jump
// voice of the two female characters and the `Static` handle.
#include "gameplay/audio/SoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/EngineFixture.h"

using engine::PlayerPrefs;
using game::SoundController;

namespace {

class SoundControllerTest : public bt_test::EngineFixture {
protected:
    // Builds the controller object inactive, fills the clips, then wakes it (as a loaded scene would).
    SoundController* Make(bool asstLevel = false) {
        auto* go = engine::GameObject::Create("SoundController");
        go->SetActive(false);
        music = go->AddComponent<engine::AudioSource>();
        music->loop = true;
        music->playOnAwake = false;
        effects = go->AddComponent<engine::AudioSource>();
        effects->playOnAwake = false;
        auto* sc = go->AddComponent<SoundController>();
        sc->IsAsstLevel = asstLevel;
        sc->BgSound = engine::Resources::Load<engine::AudioClip>("LevelMusic1");
        sc->ActionSound = engine::Resources::Load<engine::AudioClip>("ActionSting");
        sc->clickSound = engine::Resources::Load<engine::AudioClip>("Click");
        sc->PunchSound = engine::Resources::Load<engine::AudioClip>("Punch");
        sc->JumpSound = engine::Resources::Load<engine::AudioClip>("Jump");
        sc->JumpSound1 = engine::Resources::Load<engine::AudioClip>("FemaleJump");
        go->SetActive(true);
        return sc;
    }
    engine::RecordingAudioBackend& rec() { return *engine::AudioSystem::Get().recorder(); }
    std::vector<engine::AudioPlayRecord> Plays(const std::string& clip) { return rec().PlaysOf(clip); }

    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
};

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
    EXPECT_EQ(rec().voices().size(), 3u);  // music + two effects
}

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
    EXPECT_FALSE(bg[0].oneShot);
    EXPECT_NEAR(bg[0].time, 1.0, 0.05);
}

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
    Frames(1);
    EXPECT_FALSE(SoundController::Static());
}

TEST_F(SoundControllerTest, EveryPlayOperationIsCallableByName) {
    PlayerPrefs::SetInt("SoundBool", 1);
    SoundController* sc = Make();
    EXPECT_TRUE(sc->CallMethod("PlayClickSound"));
    EXPECT_TRUE(sc->CallMethod("PlayKickSound"));
    EXPECT_TRUE(sc->CallMethod("WeaponSwig"));
    EXPECT_EQ(Plays("Click").size(), 1u);
}

}  // namespace
