// The front end's small parts on rigs built in code: the menu's hit-sound trigger, the cut-scene voices'
// gate, the developer scene loader, the button tables' warning, the count-up display and the map variant of
// level selection (touching 3D slot objects).
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "frontend/levels/CountUpText.h"
#include "frontend/levels/LevelSelection.h"
#include "frontend/screens/Kidnap1Sound.h"
#include "frontend/screens/Loading.h"
#include "frontend/screens/MenuCollisonCheck.h"
#include "frontend/screens/MenuScript.h"
#include "frontend/screens/SceneLoader.h"
#include "gameplay/audio/SoundController.h"
#include "tests/scenarios/FrontendRig.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Builds each small part in code inside an opened scene, drives it by direct calls or by running
// frames, and reads the result from outside: counts of played clips, the active scene, preference
// keys, the log or a label's text. Every test opens a scene before it creates objects. AddSound
// and Box supply the shared pieces, a sound controller and a named collider, and MapVariant builds
// on them with a camera over a row of slot objects.
class SmallParts : public bt_test::FrontendScenario {
  protected:
    // The object is built while inactive and switched on last, so the controller first becomes
    // active with both audio sources and its clips in place. Clearing playOnAwake keeps the
    // sources from starting by themselves at that moment.
    game::SoundController* AddSound() {
        auto* go = GameObject::Create("SoundController");
        go->SetActive(false);
        for (int i = 0; i < 2; ++i) go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* sc = go->AddComponent<game::SoundController>();
        sc->MenuHitSound = engine::Resources::Load<engine::AudioClip>("MenuHit");
        sc->Kidnap1 = engine::Resources::Load<engine::AudioClip>("Kidnap1");
        go->SetActive(true);
        return sc;
    }
    static engine::BoxCollider* Box(const std::string& name, engine::Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(SmallParts, MenuTriggerPlaysTheHitSoundForTheSoundCheckerOnlyAndOnlyWithSoundOn) {
    ASSERT_TRUE(Open("Splash"));
    AddSound();
    auto* marker = Box("HitMarker", {0, 0, 0});
    auto* check = marker->gameObject().AddComponent<game::MenuCollisonCheck>();
    auto* checker = Box("SoundChecker", {5, 0, 0});
    auto* other = Box("SoundCheckerArm", {9, 0, 0});
    // The handlers are called directly, without physics. The count of 2 comes from the checker's
    // two entries: the arm, whose name only begins like the checker's, and the exit add nothing.
    check->OnTriggerEnter(*checker);
    check->OnTriggerEnter(*other);
    check->OnTriggerExit(*checker);
    check->OnTriggerEnter(*checker);
    EXPECT_EQ(Played("MenuHit"), 2u);
    // Turned off after the controller and trigger exist, so the setting has to be honoured at the
    // time of the touch.
    SetKey("SoundBool", 0);
    check->OnTriggerEnter(*checker);
    EXPECT_EQ(Played("MenuHit"), 2u);
}

TEST_F(SmallParts, CutSceneVoiceIsSilentWithSoundOff) {
    ASSERT_TRUE(Open("Splash"));
    // Written before the voice object exists, so the sound is already off when its component
    // starts.
    SetKey("SoundBool", 0);
    AddSound();
    GameObject::Create("Voice")->AddComponent<game::Kidnap1Sound>();
    Seconds(1.2f);
    EXPECT_EQ(Played("Kidnap1"), 0u);
}

TEST_F(SmallParts, DeveloperSceneLoaderOpensBuildPositions) {
    struct Case {
        void (game::SceneLoader::*load)();
        int index;
    };
    // Each case goes back to Menu and makes a new loader, because the case before it has left that
    // scene.
    for (const Case& c : {Case{&game::SceneLoader::LoadScene0, 0}, Case{&game::SceneLoader::LoadScene4, 4}}) {
        ASSERT_TRUE(Open("Menu"));
        auto* loader = GameObject::Create("Dev")->AddComponent<game::SceneLoader>();
        (loader->*c.load)();
        Frames(1);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, c.index);
    }
}

TEST_F(SmallParts, AnUnknownButtonNameIsReportedAndChangesNothing) {
    ASSERT_TRUE(Open("Menu"));
    auto* menu = Find("/Menu")->GetComponent<game::MenuScript>();
    // Cleared so that only a warning caused by the call below can satisfy the check.
    log.Clear();
    menu->MenuButtonAction("play");  // names are exact
    Frames(1);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_TRUE(log.Contains("has no handler for the button action \"play\"", engine::LogLevel::Warning));
}

TEST_F(SmallParts, CountUpEndsExactlyOnItsValue) {
    ASSERT_TRUE(Open("Splash"));
    auto* go = GameObject::Create("Amount");
    auto* text = go->AddComponent<engine::Text>();
    auto* counter = go->AddComponent<game::CountUpText>();
    counter->Duration = 1;
    counter->CountTo(100, 7100);
    // The start value is on the label at once, before any frame has run.
    EXPECT_EQ(text->text, "100");
    Seconds(0.5f);
    // stoi stops at the first character that is not a digit, so a grouped "3,600" would read as 3
    // and fail the lower bound.
    const int mid = std::stoi(text->text);
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 7100);
    // Now 1.1 s into a count of 1 s. A steady count that did not stop at its end would show about
    // 7800.
    Seconds(0.6f);
    EXPECT_EQ(text->text, "7100");
    EXPECT_FALSE(counter->counting());
}

class MapVariant : public SmallParts {
  protected:
    game::LevelSelection* BuildMap(int slots) {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Open("Splash"));
        Find("/Main Camera")->SetActive(false);  // the map camera is the main one
        auto* cam = GameObject::Create("Map Camera");
        cam->SetTag("MainCamera");
        auto* c = cam->AddComponent<engine::Camera>();
        c->fieldOfView = 60;
        auto* screen = cam->AddComponent<game::LevelSelection>();
        for (int s = 1; s <= slots; ++s) {
            // Slots stand 3 units apart from the origin: Level1 at x = 0, Level2 at 3, Level3 at
            // 6. The tests aim their taps by these places.
            auto* slot = Box(fmt::format("Level{}", s), {(s - 1) * 3.0f, 0, 0});
            screen->AllLevels.push_back(&slot->gameObject());
        }
        Frames(1);
        return screen;
    }
    void ClickAt(engine::Vector3 world) {
        TapAt(world);
        Frames(1);
    }
};

TEST_F(MapVariant, TouchingASlotObjectEntersItsSceneAndTheCameraStartsOverTheNewestSlot) {
    // Emptied first, so the "Level2" read below can only have been set by this test.
    game::Loading::LevelToLoad().clear();
    SetKey("UnLockedLevels", 3);
    SetKey("MusicBool", 1);
    game::LevelSelection* map = BuildMap(5);
    const engine::Vector3 cam = map->transform().position();
    // With 3 levels unlocked the newest slot is Level3, at (3 - 1) * 3 = 6.
    EXPECT_FLOAT_EQ(cam.x, 6);
    EXPECT_FLOAT_EQ(cam.y, 2);
    EXPECT_FLOAT_EQ(cam.z, -7.49f);
    AddSound()->clickSound = engine::Resources::Load<engine::AudioClip>("Click");
    ClickAt({3, 0, 0});  // "Level2"
    EXPECT_EQ(Key("ClickedLevel"), 2);
    EXPECT_EQ(game::Loading::LevelToLoad(), "Level2");
    EXPECT_EQ(Played("Click"), 1u);
    // This is Level3, which is unlocked, so only the earlier touch can be the reason it is
    // refused.
    ClickAt({6, 0, 0});  // a second touch before the loading screen is ignored
    EXPECT_EQ(Key("ClickedLevel"), 2);
    Seconds(0.6f);
    EXPECT_EQ(Scene(), "Loading");
}

TEST_F(MapVariant, ObjectsThatAreNotSlotsDoNothing) {
    game::LevelSelection* map = BuildMap(2);
    // Level0 lies below the first slot, Level3 and Level26 past the two that exist; "Level" has no
    // number and "Level2b" has text after a valid one.
    for (const char* name : {"Level0", "Level", "Level3", "Level26", "Level2b", "Wall"})
        map->Touch(*GameObject::Create(name));
    // Longer than the 0.6 s within which an accepted touch reaches the loading screen in the test
    // above.
    Seconds(1.0f);
    EXPECT_EQ(Scene(), "Splash");
    EXPECT_FALSE(PlayerPrefs::HasKey("ClickedLevel"));
}

}  // namespace
