// The shuttling mover and its ray fan, the vehicle damage counter and the impact evaluation of mesh damage.
#include "gameplay/missions/DamaeController.h"
#include "gameplay/missions/MoveChar.h"
#include "gameplay/missions/VehicleDamageCount.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/player/PlayerKeys.h"
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

// Builds small scenes in code and lets them run for a set time or number of frames, then checks
// the state the mission components leave behind. The static helpers place bare points, box blocks
// and a ready shuttling mover, and the tests read the components' public fields directly. The
// order inside a test matters: objects whose fields must be filled before they wake are built
// inactive and switched on last. Later checks often build on a position or a zero reading taken
// earlier in the same test.
class Missions : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    static GameObject* Point(const char* name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go;
    }
    // The box is 2 wide, 2 high and 1 deep, so its near face lies 0.5 before its centre; the
    // stopping distances below count on that.
    static GameObject* Block(const char* name, Vector3 at) {
        auto* go = Point(name, at);
        go->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
        return go;
    }
    // A mover at `at` facing +z between z = 0 and z = 40.
    game::MoveChar* Mover(Vector3 at, float speed = 4) {
        auto* go = GameObject::Create("Shuttle");
        // Kept inactive until both end points, the speed and the ray length are set, so the mover
        // doesn't wake with them empty.
        go->SetActive(false);
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.4f, 4});
        auto* m = go->AddComponent<game::MoveChar>();
        m->MoveToBackPos = Point("Back", {0, 0, 0});
        m->MoveToPos = Point("Front", {0, 0, 40});
        m->SpeedToMove = speed;
        m->AmountOfLength = 6;
        go->SetActive(true);
        return m;
    }
    static float Z(const game::MoveChar* m) { return m->transform().position().z; }
};

TEST_F(Missions, AMoverNearItsBackPointSetsOffForwardAndTurnsNearTheFarEnd) {
    auto* m = Mover({0, 0.3f, 3});
    Seconds(1);
    EXPECT_NEAR(Z(m), 7, 0.1f);
    EXPECT_NEAR(m->transform().position().y, 0.3f, 1e-4f);  // the height it started at
    // At speed 4 from z = 3 it comes to z = 35 after 8 s, so at 8.5 s it has already turned.
    Seconds(7.5f);  // within 5 of the far end: heading back
    EXPECT_TRUE(m->CanMoveBack);
    Seconds(1);
    EXPECT_LT(Z(m), 35.5f);
    EXPECT_NEAR(m->transform().eulerAngles().y, 180, 0.5f);
}

TEST_F(Missions, WithSpeedZeroAMoverNeverTurns) {
    // It starts midway, away from both ends, so neither end can set its direction.
    auto* m = Mover({0, 0, 20}, 0);
    Seconds(2);
    EXPECT_NEAR(Z(m), 20, 1e-4f);
    EXPECT_TRUE(m->CanMoveFront);
    EXPECT_FALSE(m->CanMoveBack);
}

TEST_F(Missions, TheBlockStopsTheMoverUnlessSomethingHidesIt) {
    auto* m = Mover({0, 0, 6});
    GameObject* block = Block("pCube1", {0, 0.5f, 16});
    // Stopping near z = 9.5 takes under a second from z = 6, which leaves the rest of the time to
    // show that it stays put.
    Seconds(2);
    EXPECT_FALSE(m->CanMove);
    const float stopped = Z(m);
    EXPECT_NEAR(stopped, 16 - 0.5f - 6, 0.5f);  // a ray of 6 from the mover's centre meets the block's face
    Seconds(1);
    EXPECT_FLOAT_EQ(Z(m), stopped);
    // A wall in front of the block: the nearest hit is the wall, so the way counts as clear.
    Block("Wall", {0, 0.5f, 14.5f})->transform().SetLocalScale({1, 1, 0.2f});
    // The scaled wall is 0.2 deep and spans z = 14.4 to 14.6, within the ray's 6 and in front of
    // the block's face at 15.5.
    Seconds(0.2f);
    EXPECT_TRUE(m->CanMove);
    (void)block;
}

TEST_F(Missions, ABlockSwitchedOnLaterStopsTheMoverAndOneTakenAwayLetsItGo) {
    GameObject* block = Block("pCube1", {0, 0.5f, 16});
    block->SetActive(false);  // part of the level, shown later
    auto* m = Mover({0, 0, 6});
    // By now the mover is near z = 10, so its ray of 6 already reaches past the face at 15.5, and
    // the block is in range the moment it is switched on.
    Seconds(1);
    EXPECT_TRUE(m->CanMove);
    block->SetActive(true);
    Seconds(0.1f);
    EXPECT_FALSE(m->CanMove);
    const float stopped = Z(m);
    // At x = 1.5 the box covers x from 0.5 to 2.5, so a ray straight ahead along x = 0 misses it
    // and only a slanted one can keep the mover stopped.
    block->transform().SetPosition({1.5f, 0.5f, 14});  // shoved aside: another ray of the fan sees it
    Seconds(0.2f);
    EXPECT_FALSE(m->CanMove);
    EXPECT_FLOAT_EQ(Z(m), stopped);
    block->SetActive(false);
    Seconds(0.2f);
    EXPECT_TRUE(m->CanMove);
    EXPECT_GT(Z(m), stopped);
}

TEST_F(Missions, AWreckIsCountedOnceAndWithoutAnExplosionOnlySounds) {
    PlayerPrefs::SetInt("SoundBool", 1);
    auto* soundGo = GameObject::Create("SoundController");
    soundGo->SetActive(false);
    soundGo->AddComponent<engine::AudioSource>()->playOnAwake = false;
    soundGo->AddComponent<engine::AudioSource>()->playOnAwake = false;
    soundGo->AddComponent<game::SoundController>()->CarExplosionSound =
        engine::Resources::Load<engine::AudioClip>("CarExplosion");
    soundGo->SetActive(true);
    auto* car = GameObject::Create("Car");
    auto* counter = car->AddComponent<game::VehicleDamageCount>();
    counter->DamageCount = 10;
    // Lets the counter run with its 10 points before the hit takes them below zero.
    Frames(2);
    counter->DamageCount -= 100;  // -90 in one hit
    // The count stays below zero for several frames, yet the wreck must add just one to the stored
    // total.
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PlayerKeys::CountForCarsDamaged), 1);
    Seconds(3.6f);
    EXPECT_EQ(engine::AudioSystem::Get().recorder()->PlaysOf("CarExplosion").size(), 1u);
    EXPECT_TRUE(car->activeSelf());
}

TEST_F(Missions, ImpactsAreMeasuredInTheCarsFrameButNotForThePlayerOrFromAbove) {
    auto* ground = Block("Ground", {0, -0.5f, 0});
    ground->GetComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    auto* car = GameObject::Create("Car");
    car->transform().SetPosition({0, 0.5f, 0});
    car->AddComponent<engine::BoxCollider>();
    car->AddComponent<engine::Rigidbody>();
    auto* body = GameObject::Create("Body", &car->transform());
    body->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    auto* damage = car->AddComponent<game::DamaeController>();
    Frames(1);
    ASSERT_EQ(damage->deformableMeshFilters.size(), 1u);
    // A cube keeps four vertices for each of its six faces, hence 24 rather than 8.
    EXPECT_EQ(damage->originalMeshData[0].size(), 24u);
    Seconds(0.5f);  // it settles on the ground: a hit from straight below counts for nothing
    EXPECT_LT(damage->localVector.magnitude(), 1e-4f);

    // Sends a ball level at the car from whichever side x lies on. Without gravity it keeps its
    // height of 0.6 and clears the ground, and at speed 10 it covers the 3 units well within the
    // half second allowed.
    auto ball = [&](const char* tag, float x) {
        auto* go = GameObject::Create("Ball");
        go->SetTag(tag);
        go->transform().SetPosition({x, 0.6f, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        auto* b = go->AddComponent<engine::Rigidbody>();
        b->SetUseGravity(false);
        b->SetVelocity({x < 0 ? 10.0f : -10.0f, 0, 0});
    };
    ball("Player", -3);
    Seconds(0.5f);
    EXPECT_LT(damage->localVector.magnitude(), 1e-4f);  // the player's hits are not measured
    // Placed from the car's current position, since the first ball may have pushed it. The reading
    // was still near zero just before, so a larger one must come from this hit.
    ball("Untagged", car->transform().position().x + 3);
    Seconds(0.5f);
    EXPECT_GT(damage->localVector.magnitude(), 0.01f);
    // The cube primitive is shared, so denting the car must leave its vertices as they were.
    EXPECT_EQ(engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube)->vertices(), damage->originalMeshData[0]);
}

TEST_F(Missions, AListOfMeshesSetInTheSceneIsKept) {
    auto* car = GameObject::Create("Car");
    car->SetActive(false);
    auto* a = GameObject::Create("A", &car->transform())->AddComponent<engine::MeshFilter>();
    // A second mesh under the same car that a search of the children could pick up; a list still
    // holding only A shows that no such search added to it.
    GameObject::Create("B", &car->transform())->AddComponent<engine::MeshFilter>();
    auto* damage = car->AddComponent<game::DamaeController>();
    damage->deformableMeshFilters.emplace_back(a);
    car->SetActive(true);
    Frames(1);
    ASSERT_EQ(damage->deformableMeshFilters.size(), 1u);
    EXPECT_EQ(damage->deformableMeshFilters[0].get(), a);
}

}  // namespace
