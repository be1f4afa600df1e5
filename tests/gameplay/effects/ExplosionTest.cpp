// The explosion component and the camera shaker: what one explosion pushes, spawns and shakes, the shrapnel
// count and scale rules, the shared containers, the wreck's push, and the shaker's decay.
#include "gameplay/effects/BoomBox.h"
#include "gameplay/effects/BoxEmitter.h"
#include "gameplay/effects/CameraShaker.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

using engine::GameObject;
using engine::Vector3;
using game::BoomBox;
using game::CameraShaker;

namespace {

// Sets off explosions, camera shakes and box drops in a small scene and checks what is left after
// a known number of frames. Setup lays a ground slab, and helpers build templates, crates and
// BoomBox objects; a BoomBox acts only once frames run, so the tests configure it, step with
// Frames and then read the scene. Results are found by object name, either a container's child
// count or a clone's name. The shake amount is static, shared by the explosion that raises it and
// the shaker that wears it down, so its value depends on which of them ran last.
class Explosion : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        auto* ground = GameObject::Create("Ground");
        // The slab is 1 high and centred at -0.5, so its top lies at y = 0 and heights in the
        // tests read as heights above ground.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    }
    // With `body` the clone can be pushed and has mass 2, the value the scale test expects on
    // pieces that were left alone.
    static GameObject* Template(const char* name, bool body) {
        GameObject* t = GameObject::CreateTemplate(name);
        t->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        if (body) t->AddComponent<engine::Rigidbody>()->SetMass(2);
        return t;
    }
    static engine::Rigidbody* Crate(const char* name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        return go->AddComponent<engine::Rigidbody>();
    }
    // A BoomBox on an inactive object, configured by `setup`, then switched on (it explodes as it starts).
    template <class F>
    BoomBox* Boom(Vector3 at, F setup) {
        // The object is switched off before the component is added; otherwise BoomBox could start
        // before `setup` had written the fields it reads. `setup` runs inside this call, so its
        // lambda may safely capture locals by reference.
        auto* go = GameObject::Create("Boom");
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* b = go->AddComponent<BoomBox>();
        setup(*b);
        go->SetActive(true);
        return b;
    }
    // Gives -1 when the container does not exist, so an expected 0 means a container that was made
    // and left empty.
    static int Children(const char* container) {
        GameObject* c = GameObject::Find(container);
        return c ? c->transform().childCount() : -1;
    }
};

TEST_F(Explosion, ItPushesNearbyBodiesShakesTheCameraAndSpawnsItsEffects) {
    engine::PlayerPrefs::SetInt("SoundBool", 1);
    // The crates stand 2 and 9 from the centre, on either side of the blast radius of 5 set below.
    auto* near = Crate("Near", {2, 0.5f, 0});
    auto* far = Crate("Far", {9, 0.5f, 0});
    auto* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 3, -10});
    cam->AddComponent<CameraShaker>();
    Frames(1);
    // The shaker puts its own shake here when it starts. Clearing it after that first frame leaves
    // the explosion as the only source of the value checked below.
    CameraShaker::shake() = 0;
    GameObject* fire = Template("Fire", false);
    GameObject* smoke = Template("Smoke", false);
    Boom({0, 0.5f, 0}, [&](BoomBox& b) {
        b.explosiveForce = {true, 5, 20000, true, 40};
        b.explosionParticles = {true, fire};
        b.smokeParticles = {true, smoke};
        b.explosionAudio.playExplosionAudio = true;
        b.explosionAudio.explosionSound.emplace_back(engine::Resources::Load<engine::AudioClip>("CarExplosion"));
    });
    Frames(1);  // started and exploded
    // The shaker takes off 2 a frame, so 38 also shows that it ran after the explosion within the
    // same frame.
    EXPECT_FLOAT_EQ(CameraShaker::shake(), 40 - 2);  // set, then the shaker's first frame
    // Two effects were spawned but only the fire is a child here; the smoke is kept elsewhere and
    // so is looked up by name.
    EXPECT_EQ(Children("_EffectsContainer"), 1);
    EXPECT_NE(GameObject::Find("Smoke(Clone)"), nullptr);
    EXPECT_EQ(engine::AudioSystem::Get().recorder()->PlaysOf("CarExplosion").size(), 1u);
    EXPECT_TRUE(engine::Resources::Load<engine::AudioClip>("ExplosionBoom"));  // the template's other sound
    // Gives physics time to turn the push into velocity before the velocities are read.
    Frames(2);
    EXPECT_GT(near->velocity().x, 1);  // pushed away from the centre ...
    EXPECT_GT(near->velocity().y, 0);  // ... and lifted
    EXPECT_NEAR(far->velocity().x, 0, 1e-3f);  // out of the radius
}

// One row of the count table: the range given to the explosion and the number of pieces it must
// yield. The rows use ranges with a single possible result, so no random draw can upset them.
struct ShrapnelCase {
    const char* name;
    int min, max;
    int pieces;
};

class ShrapnelCount : public Explosion, public ::testing::WithParamInterface<ShrapnelCase> {};

TEST_P(ShrapnelCount, PiecesFromMinUpToButNotIncludingMax) {
    const ShrapnelCase& c = GetParam();
    GameObject* piece = Template("Piece", true);
    Boom({}, [&](BoomBox& b) {
        b.shrapnel.generateShrapnel = true;
        b.shrapnel.shrapnelMin = c.min;
        b.shrapnel.shrapnelMax = c.max;
        b.shrapnel.shrapnelFragments.emplace_back(piece);
    });
    Frames(1);
    // For ZeroToOne and BothZero this expects 0 and not -1, so the container is made even when no
    // piece goes into it.
    EXPECT_EQ(Children("_ShrapnelContainer"), c.pieces);
}

// 0 to 1 can only draw 0 because the maximum is left out. 3 to 3 leaves nothing to draw from and
// yields the minimum, 3. The row names become part of the test names, so they must stay plain
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ShrapnelCount,
                         ::testing::Values(ShrapnelCase{"ZeroToOne", 0, 1, 0}, ShrapnelCase{"BothZero", 0, 0, 0},
                                           ShrapnelCase{"BothThree", 3, 3, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Explosion, TheContainersAreMadeOnceAndShared) {
    GameObject* fire = Template("Fire", false);
    auto setup = [&](BoomBox& b) { b.explosionParticles = {true, fire}; };
    BoomBox* first = Boom({}, setup);
    // The first explosion must have made its container before the second one starts and looks for
    // it.
    Frames(1);
    BoomBox* second = Boom({3, 0, 0}, setup);
    Frames(1);
    // Without this check two null containers would compare equal and the next line would pass.
    ASSERT_NE(first->effectsContainer.get(), nullptr);
    EXPECT_EQ(first->effectsContainer.get(), second->effectsContainer.get());
    EXPECT_EQ(Children("_EffectsContainer"), 2);
}

TEST_F(Explosion, TheFirstWreckGetsOnlyTheDirectionPushAndPiecesKeepTheirScaleOnADrawAtOrBelowZero) {
    GameObject* wreck = Template("Wreck", true);
    GameObject* piece = Template("Piece", true);
    // Never rotated, so its up direction is the world's +y.
    auto* up = GameObject::Create("Up");
    BoomBox* b = Boom({0, 3, 0}, [&](BoomBox& x) {
        x.wreckage = {true, wreck};
        x.forceDirection = {true, &up->transform(), 500};
        x.shrapnel.generateShrapnel = true;
        // Equal bounds give exactly 40 pieces, enough draws for both kinds of scale to turn up.
        x.shrapnel.shrapnelMin = x.shrapnel.shrapnelMax = 40;
        x.shrapnel.randomizeScale = true;
        // The draw reaches down to 1 - 1.5 = -0.5, which is what makes scales at or below zero
        // possible.
        x.shrapnel.scaleVariation = 1.5f;
        x.shrapnel.shrapnelFragments.emplace_back(piece);
        // Zero vectors keep the pieces from being thrown, so they disturb the wreck as little as
        // possible.
        x.shrapnelForce = {{0, 0, 0}, {0, 0, 0}};
    });
    Frames(1);
    GameObject* w = GameObject::Find("Wreck(Clone)");
    ASSERT_NE(w, nullptr);
    Frames(1);
    auto* body = w->GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(body->velocity().x, 0, 0.05f);  // no random push (the pieces jostle it a little)
    EXPECT_GT(body->velocity().y, 0);  // the direction push (up x 500) beats gravity
    int unscaled = 0, scaled = 0;
    for (engine::Transform* t : GameObject::Find("_ShrapnelContainer")->transform().children()) {
        const Vector3 s = t->localScale();
        // An untouched piece has scale one and the template's mass of 2. A scaled piece takes its
        // scale as its mass, not a multiple of the old one: at scale 0.7 it weighs 0.7, not 1.4.
        if (s == Vector3::one()) {
            ++unscaled;
            EXPECT_FLOAT_EQ(t->GetComponent<engine::Rigidbody>()->mass(), 2);
        } else {
            ++scaled;
            EXPECT_GT(s.x, 0);
            EXPECT_FLOAT_EQ(t->GetComponent<engine::Rigidbody>()->mass(), s.x);
        }
    }
    EXPECT_GT(unscaled, 0);  // draws from -0.5 to 0 leave the piece alone
    EXPECT_GT(scaled, 0);
    (void)b;
}

TEST_F(Explosion, AShakeOfTwentyJittersTenFramesAndEndsWhereItStarted) {
    auto* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({1, 2, 3});
    auto* shaker = cam->AddComponent<CameraShaker>();
    // Needed for the last position check: the camera has to come back exactly to where it stood.
    shaker->keepInitialPosition = true;
    Frames(1);  // started: a shake of 20, the first jittering frame
    int frames = 1;
    // The limit of 100 ends the loop with a failed count instead of a hang if the shake never runs
    // out. At 2 a frame, 20 lasts 10 frames, counting the one already run above.
    while (shaker->isShaking && CameraShaker::shake() > 0 && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(cam->transform().position(), Vector3(1, 2, 3));
    // The loop can end as soon as the shake reaches 0, so one more frame passes before the flag is
    // checked.
    Frames(1);
    EXPECT_FALSE(shaker->isShaking);
}

TEST_F(Explosion, TheBoxEmitterDropsItsBoxesAroundTheDropPoint) {
    GameObject* box = Template("Box", false);
    auto* emitter = GameObject::Create("Emitter")->AddComponent<game::BoxEmitter>();
    auto* drop = GameObject::Create("Drop");
    drop->transform().SetPosition({10, 5, -10});
    emitter->boxes.emplace_back(box);
    emitter->emitter = &drop->transform();
    // Emit is called directly and no frame runs, so the boxes are still exactly where they were
    // dropped.
    for (int i = 0; i < 40; ++i) emitter->Emit();
    int dropped = 0;
    for (auto* t : engine::FindObjectsOfType<engine::BoxCollider>()) {
        // The ground has a box collider too, so the clones are picked out by name.
        if (t->name() != "Box(Clone)") continue;
        ++dropped;
        const Vector3 d = t->transform().position() - Vector3(10, 5, -10);
        EXPECT_EQ(d.y, 0);
        // Offsets run from -4 to 3, as a whole-number draw from -4 up to but not including 4
        // gives.
        EXPECT_TRUE(d.x >= -4 && d.x <= 3 && d.z >= -4 && d.z <= 3) << d.x << " " << d.z;
        // Casting to int and back changes any fraction, so equality proves a whole offset. The
        // drop point's coordinates are small whole numbers, so the subtraction above adds no
        // rounding.
        EXPECT_EQ(d.x, static_cast<float>(static_cast<int>(d.x)));
    }
    EXPECT_EQ(dropped, 40);
}

}  // namespace
