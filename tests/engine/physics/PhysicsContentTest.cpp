// Physics components built from a scene file: every reflected field by its design name, and bodies, compound
// children and triggers that work once the scene wakes.

#include "engine/data/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

#include <filesystem>
#include <fstream>

namespace bt_test {
namespace {

using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

// Each test writes its own scene into a content folder below the fixture's data directory, then
// loads it through the engine's normal content path.
class PhysicsContentTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it registers the physics components and Recorder,
        // which the scene text refers to by type name.
        PhysicsTest::SetUp();
        content = dataDir + "/content";
        // The scene file names the layer "Props", so the settings have to define it before the
        // content is loaded.
        Write("settings.json", R"({"scenes": ["Yard"], "layers": {"Default": 0, "Props": 9}})");
        engine::Application::SetDataPath(content);
    }
    // Parent folders are created first because an ofstream does not make them. An existing file is
    // replaced.
    void Write(const std::string& rel, const std::string& text) {
        const std::filesystem::path p = std::filesystem::path(content) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete when the loader opens it.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    std::string content;
};

TEST_F(PhysicsContentTest, SceneFileSetsEveryField) {
    // The road box is 1 high and centred at -0.5, so its top is at y 0. The car's box has half
    // height 0.5 and starts at y 1, which leaves a fall of 0.5.
    Write("scenes/Yard.json", R"({"objects": [
      {"name": "Road", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [40, 1, 40]}]},
      {"name": "Car", "layer": "Props", "position": [0, 1, 0], "components": [
          {"type": "Rigidbody", "mass": 1000, "drag": 0.5, "angularDrag": 0.2, "useGravity": true,
           "isKinematic": false, "constraints": "FreezeRotation", "detectCollisions": true},
          {"type": "BoxCollider", "size": [2, 1, 4], "isTrigger": false, "enabled": true},
          {"type": "Recorder"}],
       "children": [
          {"name": "Bumper", "position": [0, 0, 2.2], "components": [
              {"type": "SphereCollider", "center": [0, 0, 0.1], "radius": 0.3}]},
          {"name": "Reach", "components": [
              {"type": "CapsuleCollider", "radius": 1, "height": 5, "direction": 2, "isTrigger": true}]}]},
      {"name": "Hydrant", "position": [5, 0.5, 0], "components": [
          {"type": "MeshCollider", "sharedMesh": "Cube", "convex": true}]},
      {"name": "Off", "position": [-5, 0.5, 0], "components": [{"type": "BoxCollider", "enabled": false}]},
      {"name": "Button", "components": [{"type": "BoxCollider2D", "offset": [1, 0], "size": [2, 2]},
                                        {"type": "CircleCollider2D", "offset": [-3, 0], "radius": 0.5,
                                         "enabled": false}]}
    ]})");
    std::string error;
    // Content is loaded before the scene is asked for by name; an assert stops the test here,
    // since everything below dereferences the loaded objects.
    ASSERT_TRUE(engine::LoadContent(error)) << error;
    ASSERT_TRUE(eng().LoadSceneNow("Yard")) << (log.lines.empty() ? "" : log.lines.back().text);

    GameObject* car = GameObject::Find("Car");
    ASSERT_NE(car, nullptr);
    auto* rb = car->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 1000);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_EQ(rb->angularDrag(), 0.2f);
    EXPECT_TRUE(rb->useGravity());
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    auto* box = car->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size(), (Vector3{2, 1, 4}));
    auto* bumper = GameObject::Find("Car/Bumper")->GetComponent<engine::SphereCollider>();
    EXPECT_EQ(bumper->radius(), 0.3f);
    EXPECT_EQ(bumper->center(), (Vector3{0, 0, 0.1f}));
    // Bumper has no body of its own; its collider belongs to the Rigidbody on the parent, Car.
    EXPECT_EQ(bumper->attachedRigidbody(), rb);
    auto* reach = GameObject::Find("Car/Reach")->GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(reach->direction(), 2);
    EXPECT_EQ(reach->height(), 5);
    EXPECT_TRUE(reach->isTrigger());
    auto* mesh = GameObject::Find("Hydrant")->GetComponent<engine::MeshCollider>();
    EXPECT_TRUE(mesh->convex());
    EXPECT_EQ(mesh->sharedMeshName(), "Cube");
    // The file gives only a mesh name, so a non-null mesh shows that the name was resolved.
    EXPECT_NE(mesh->sharedMesh(), nullptr);
    EXPECT_FALSE(GameObject::Find("Off")->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(GameObject::Find("Button")->GetComponent<engine::BoxCollider2D>()->offset(),
              (engine::Vector2{1, 0}));
    EXPECT_FALSE(GameObject::Find("Button")->GetComponent<engine::CircleCollider2D>()->enabled());

    // The woken scene works: the car settles on the road, its reach trigger meets the hydrant, the button
    // picks.
    Steps(60);
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.02f);
    // Contact lasts over many of the 60 steps, yet Enter is reported once.
    EXPECT_EQ(Count("Car", "CollisionEnter", "Road"), 1);
    EXPECT_EQ(Count("Car", "TriggerEnter", "Hydrant"), 0) << "5 units away, the reach ends at 2.5";
    // Hydrant's near face is at x 4.5. From 3.7 the capsule's radius of 1 reaches 4.7, so the two
    // overlap by 0.2.
    car->transform().SetPosition({3.7f, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(Count("Car", "TriggerEnter", "Hydrant"), 1) << "heard by the body's object";
    // The offset box covers x 0 to 2, so 1.5 is inside it.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({1.5f, 0})->gameObject().name(), "Button");
    EXPECT_EQ(engine::Physics2D::OverlapPoint({-3, 0}), nullptr) << "the disabled circle";
    // The ray ends at y 0.4. An enabled box would be hit at its top, y 1, after 4 units, while the
    // road at y 0 stays out of reach and cannot cause a false hit.
    EXPECT_FALSE(engine::Physics::Raycast({-5, 5, 0}, {0, -1, 0}, 4.6f)) << "the disabled box";
}

TEST_F(PhysicsContentTest, MeshColliderOnABodyActsAsItsHull) {
    Ground(0);
    GameObject* lamp = Make("Lamp", {0, 2, 0});
    // The mesh is left non-convex on a dynamic body on purpose: it still has to collide as a solid
    // hull, so the unit cube comes to rest with its centre at 0.5.
    lamp->AddComponent<engine::MeshCollider>()->SetSharedMeshName("Cube");  // not convex
    AddBody(lamp, BodyKind::Dynamic, true);
    Steps(100);
    EXPECT_NEAR(lamp->transform().position().y, 0.5f, 0.02f) << "rests on the ground as a box";
}

}  // namespace
}  // namespace bt_test
