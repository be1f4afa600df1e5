// What the rules of every level find in its content: the mission manager on "GameManager" with its task markers,
// a destination tagged "Destination" (hidden until the key is taken), a key tagged "Key" (hidden until its
// reveal) that is the same object in every field that names it, the task manager's popups, the radar with its
// view on the HUD, and each level's own pieces (its assistant, its truck, its road block).
#include "tests/scenarios/LevelPlay.h"

#include "gameplay/hud/Radar.h"
#include "gameplay/hud/TaskManager.h"
#include "gameplay/missions/CountForTruckHit.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/RoadBlock.h"
#include "gameplay/player/LiftCheckers.h"

using engine::GameObject;

namespace {

struct ContentCase {
    const char* scene;
    bool keyInScene;  // the key lies in the street from the start (no rule reveals it)
};

class LevelContent : public bt_test::LevelPlay, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(LevelContent, EveryObjectItsRulesNameIsThere) {
    const ContentCase& c = GetParam();
    Load(c.scene);
    game::GameManagerScript* gm = game::GameManagerScript::Find();
    ASSERT_NE(gm, nullptr) << "no mission manager on \"GameManager\"";
    for (const auto* marker : {&gm->LockObj, &gm->UnLockObj}) EXPECT_TRUE(*marker);
    const std::string scene = c.scene;
    if (scene == "Level5") {
        auto* block = engine::FindObjectOfType<game::CountForRoadBlock>();
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(block->HomeObject);
        EXPECT_EQ(block->HomeObject->tag(), "Destination");
        EXPECT_TRUE(block->RedEnemyObject);
    } else {
        ASSERT_TRUE(gm->DestObj);
        EXPECT_EQ(gm->DestObj->tag(), "Destination");
        EXPECT_FALSE(gm->DestObj->activeSelf()) << "the destination shows before the key is taken";
        engine::Transform* keyAt = GameObject::Find("/Pickups")->transform().Find("Key");
        ASSERT_NE(keyAt, nullptr);
        GameObject* key = &keyAt->gameObject();
        EXPECT_EQ(key->tag(), "Key");
        EXPECT_EQ(key->activeSelf(), c.keyInScene);
        // Every field that names a key names this one (or is empty).
        const GameObject* keys[] = {gm->KEyObj.get(), player->KeyObject.get(), nullptr};
        if (auto* truck = engine::FindObjectOfType<game::CountForTruckHit>()) keys[2] = truck->KeyObject.get();
        for (const GameObject* k : keys) EXPECT_TRUE(k == nullptr || k == key);
    }
    if (scene.rfind("AssistantLevel", 0) == 0) {
        EXPECT_TRUE(gm->Assistant);
    }
    if (scene == "Level9") {
        EXPECT_TRUE(gm->Car1 && gm->Car2);
        EXPECT_NE(gm->Car1.get(), gm->Car2.get());
    }
    if (scene == "Level9" || scene == "Level10") {
        // The truck may wait out of sight: its arrival zone names it.
        auto* zone = engine::FindObjectOfType<game::ActivateTruck>();
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(zone->Truck);
        EXPECT_EQ(zone->Truck->name(), "Truck");
        EXPECT_NE(zone->Truck->GetComponent<game::CountForTruckHit>(), nullptr);
    }
    auto* tasks = engine::FindObjectOfType<game::TaskManager>();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(game::TaskManager::Instance(), tasks);
    for (const auto* popup : {&tasks->TaskObj, &tasks->HealthObj, &tasks->KeyObj, &tasks->SuperPowerObj, &tasks->MapObj})
        EXPECT_TRUE(*popup);
    EXPECT_TRUE(!gm->TaskObj || gm->TaskObj.get() == tasks->TaskObj.get()) << "two task popups";
    auto* radar = engine::FindObjectOfType<game::MapEnemyPos>();
    ASSERT_NE(radar, nullptr) << "no radar";
    EXPECT_FALSE(radar->trackedObjects1.empty());
    for (const auto& tracked : radar->trackedObjects1) EXPECT_TRUE(tracked) << "an empty radar entry";
    EXPECT_EQ(tasks->MapObj->name(), "RadarFrame") << "the task manager hides another map";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelContent,
    ::testing::Values(ContentCase{"Level1", false}, ContentCase{"Level2", false}, ContentCase{"Level3", false},
                      ContentCase{"Level4", false}, ContentCase{"Level5", false}, ContentCase{"Level6", false},
                      ContentCase{"Level7", true}, ContentCase{"Level8", false}, ContentCase{"Level9", false},
                      ContentCase{"Level10", false}, ContentCase{"AssistantLevel1", false},
                      ContentCase{"AssistantLevel2", false}),
    [](const auto& info) { return std::string(info.param.scene); });

// The target of a truck-hit objective (the truck, the helicopter) is struck by what the player throws; the player
// never lifts it, so no such target carries a liftable tag, whether it shows from the start or arrives later.
class ObjectiveTargets : public bt_test::LevelPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(ObjectiveTargets, AreNotLiftable) {
    Load(GetParam());
    int targets = 0;
    for (engine::Component* c : engine::AllComponents())
        if (auto* hit = engine::ObjectCast<game::CountForTruckHit>(c)) {
            ++targets;
            const GameObject& go = hit->gameObject();
            EXPECT_FALSE(game::IsLiftableTag(go)) << go.name() << " is tagged \"" << go.tag() << "\"";
        }
    EXPECT_GT(targets, 0) << "no truck-hit objective";
}

INSTANTIATE_TEST_SUITE_P(Levels, ObjectiveTargets,
                         ::testing::Values("Level9", "Level10", "Level11", "Level12", "Level15", "Level17",
                                           "Level19", "Level20"));

}  // namespace
