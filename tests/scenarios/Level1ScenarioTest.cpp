// Level1 as shipped: the content loads cleanly, the selected character wakes dressed in its items with its
// controller, the camera and sound are wired, and a scripted run drives the stick and the HUD buttons.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"
#include "tests/scenarios/LevelPopups.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Content.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/walker/ThirdPersonCharacter.h"

#include <filesystem>
#include <fstream>
#include <string>

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class Level1Scenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
    }
    bool Load(int selected) {
        PlayerPrefs::SetInt("SelectedChar", selected);
        if (!eng().LoadSceneNow("Level1")) return false;
        bt_test::SkipLevelPopups();
        return true;
    }
    // The character object of slot n, active or not.
    static GameObject* Slot(int n) {
        auto* slot = GameObject::Find(fmt::format("/Characters/Slot{}", n));
        if (!slot) return nullptr;
        auto* t = slot->transform().Find("Player");
        return t ? &t->gameObject() : nullptr;
    }
    void RunScript(const std::string& json) {
        const std::string path = dataDir + "/script.json";
        std::ofstream(path) << json;
        std::string error;
        ASSERT_TRUE(engine::LoadScriptedInput(path, error)) << error;
    }
};

TEST_F(Level1Scenario, ContentOfTheLevelAndItsCharactersHasNoProblems) {
    std::vector<std::string> mine;
    for (const engine::ContentProblem& p : engine::CheckContent()) {
        const std::string text = p.Describe();
        for (const char* part : {"Level1", "prefabs/Player", "prefabs/Items", "CraterMobile", "animators/Player"})
            if (text.find(part) != std::string::npos) {
                mine.push_back(text);
                break;
            }
    }
    EXPECT_TRUE(mine.empty()) << fmt::format("{}", fmt::join(mine, "\n"));
}

TEST_F(Level1Scenario, SelectedCharacterWakesWithItsItemsControllerCameraAndSound) {
    PlayerPrefs::SetInt("MusicBool", 1);
    PlayerPrefs::SetInt("IsPlayer3SelectedWeapon", 1);
    PlayerPrefs::SetInt("Player3SelectedWeaponNo", 2);
    PlayerPrefs::SetInt("Player3SelectedHatNo", 4);
    PlayerPrefs::SetInt("Player3SelectedGlassesNo", 1);
    PlayerPrefs::SetInt("Player3SelectedMaskNo", 0);
    ASSERT_TRUE(Load(3));
    Frames(2);

    for (int n = 1; n <= 9; ++n) {
        ASSERT_NE(Slot(n), nullptr) << n;
        EXPECT_EQ(Slot(n)->activeSelf(), n == 3) << n;
    }
    GameObject* me = Slot(3);
    EXPECT_EQ(GameObject::Find("Player"), me);
    ASSERT_TRUE(game::PlayerController::Instance());
    EXPECT_EQ(&game::PlayerController::Instance()->gameObject(), me);
    EXPECT_EQ(me->GetComponent<engine::Animator>()->runtimeAnimatorController()->name(), "Player3AnimatorWeapon");

    auto shown = [&](const char* path) {
        engine::Transform* t = me->transform().Find(path);
        return t && t->gameObject().activeSelf();
    };
    EXPECT_TRUE(shown("Body/Torso/ArmR/GripR/Weapon2"));
    EXPECT_FALSE(shown("Body/Torso/ArmR/GripR/Weapon1"));
    EXPECT_TRUE(shown("Body/Torso/Head/Face/Hat4"));
    EXPECT_TRUE(shown("Body/Torso/Head/Face/SunGlass1"));
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(shown(fmt::format("Body/Torso/Head/Face/Mask{}", k).c_str()));

    // Hit boxes: hands always armed, legs only while a kick's cool-down runs.
    int hands = 0, legs = 0;
    me->ForEachInTree([&](GameObject& g) {
        hands += g.CompareTag("Hands");
        legs += g.CompareTag("Legs");
    });
    EXPECT_EQ(hands, 2);
    EXPECT_EQ(legs, 2);

    auto* follow = GameObject::Find("Main Camera")->GetComponent<game::SmoothFollow>();
    ASSERT_TRUE(follow->target);
    EXPECT_EQ(follow->target->gameObject().name(), "Player3Cube");

    ASSERT_TRUE(game::SoundController::Static());
    EXPECT_TRUE(game::SoundController::Static()->audioSources.at(0)->isPlaying());
    EXPECT_EQ(game::SoundController::Static()->audioSources.at(0)->clip->name(), "LevelMusic1");

    // The town around the player.
    EXPECT_GE(GameObject::FindGameObjectsWithTag("Road").size(), 3u);
    EXPECT_GE(GameObject::FindGameObjectsWithTag("Lamp").size(), 10u);
    EXPECT_GE(GameObject::FindGameObjectsWithTag("CarObj").size(), 6u);
    EXPECT_GE(GameObject::FindGameObjectsWithTag("Hidrant").size(), 3u);
}

TEST_F(Level1Scenario, ScriptedStickAndButtonsDriveThePlayer) {
    ASSERT_TRUE(Load(1));
    GameObject* me = Slot(1);
    const engine::Vector3 start = me->transform().position();
    // The street's thugs would interrupt the moves with hit reactions; this run is about the controls.
    GameObject::Find("Enemies")->SetActive(false);
    // The stick's background spans x 60..300 and y 40..280 from the bottom left of the 1280x720 reference
    // screen: press at its centre, push to its top edge, hold, release; then punch, kick and jump.
    RunScript(R"([
        {"t": 1.0, "pointer": [180, 560], "phase": "down"},
        {"t": 1.1, "pointer": [180, 440], "phase": "move"},
        {"t": 3.5, "pointer": [180, 440], "phase": "up"},
        {"t": 4.5, "press": "/Canvas/HUD/Punch"},
        {"t": 6.0, "press": "/Canvas/HUD/Kick"},
        {"t": 8.0, "press": "/Canvas/HUD/Jump"}
    ])");
    Seconds(2.0f);
    EXPECT_NEAR(game::NewTouch::InputVector().z, 1.0f, 1e-3f);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstTimeClicked"), 1);
    Seconds(1.7f);  // 3.7 s: released
    EXPECT_EQ(game::NewTouch::InputVector(), engine::Vector3::zero());
    const engine::Vector3 moved = me->transform().position() - start;
    EXPECT_GT(std::hypot(moved.x, moved.z), 5.0f);

    auto* anim = me->GetComponent<engine::Animator>();
    auto target = [&] {
        return anim->IsInTransition(0) ? anim->GetNextAnimatorStateInfo(0).name
                                       : anim->GetCurrentAnimatorStateInfo(0).name;
    };
    Seconds(0.85f);  // 4.55 s
    EXPECT_EQ(target().rfind("Punch", 0), 0u) << target();
    Seconds(1.5f);  // 6.05 s
    EXPECT_EQ(target().rfind("Kick", 0), 0u) << target();
    Seconds(2.2f);  // 8.25 s: in the air
    EXPECT_FALSE(me->GetComponent<game::ThirdPersonCharacter>()->m_IsGrounded);
    EXPECT_GT(me->transform().position().y, 0.5f);
}

}  // namespace
