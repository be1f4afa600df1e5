// DemoTown: a town block built from primitives in code - crossing roads with markings and pavements,
// buildings with windows and a sign, street lamps, trees, moving cars, posed figures (two fist fights,
// walkers), particle effects, a radar camera in the corner and a HUD-like overlay. render_bench measures it
// and the render tests check that it shows; both build exactly the same scene.
//
// Needs RegisterRenderModule() and RegisterAnimModule() to have run, and an Engine.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FigurePose.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace demotown {

using namespace engine;

// Drives an object round a closed loop of points at a constant speed, facing where it goes.
class LoopMover : public Behaviour {
    BT_OBJECT(LoopMover, Behaviour)
  public:
    // World positions, since Update writes them with SetPosition. The last point joins back to the
    // first, so two points make an out-and-back walk rather than a one-way trip.
    std::vector<Vector3> points;
    float speed = 6;
    // Distance covered so far, in world units. It keeps growing and is wrapped only when read, so
    // a starting value given by the builder places the object part of the way round its loop.
    float travelled = 0;

    // The position is worked out afresh from the distance covered, so no current segment is stored
    // and points may be changed between frames. With fewer than two points there is no segment,
    // and the object stays where it was put.
    void Update() override {
        if (points.size() < 2) return;
        travelled += speed * Time::deltaTime();
        float total = 0;
        for (size_t i = 0; i < points.size(); ++i)
            total += Vector3::Distance(points[i], points[(i + 1) % points.size()]);
        // Wrap to one lap, then walk the segments, taking off each length until the rest fits in
        // one. Car 7 starts at 119 on a lap of 110 + 5 + 110 + 5 = 230: 119 - 110 leaves 9, 9 - 5
        // leaves 4, so it is 4 units into the third leg, at x = 51.
        float d = std::fmod(travelled, total);
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3 a = points[i], b = points[(i + 1) % points.size()];
            const float len = Vector3::Distance(a, b);
            if (d <= len) {
                // Two equal neighbouring points give a length of 0. The test avoids dividing 0 by
                // 0, and the next line then keeps the old rotation because there is no direction
                // to face.
                transform().SetPosition(Vector3::Lerp(a, b, len > 0 ? d / len : 0));
                if (len > 0) transform().SetRotation(Quaternion::LookRotation(b - a));
                return;
            }
            d -= len;
        }
    }
};

// One layer without parameters or transitions: a figure's state is the one named in its Play call.
// The names are matched as text with those passed in Figures, so the spelling "HitResponce1" must
// stay the same in both places. "Dead" is the one state not marked as looping.
inline const char* kFighterController = R"({
  "parameters": [],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Grounded", "length": 1, "loop": true},
      {"name": "Punch1", "length": 0.6, "loop": true},
      {"name": "Punch2", "length": 0.7, "loop": true},
      {"name": "Kick1", "length": 0.9, "loop": true},
      {"name": "HitResponce1", "length": 0.8, "loop": true},
      {"name": "SuperPower", "length": 2, "loop": true},
      {"name": "Dead", "length": 1},
      {"name": "LiftUp", "length": 1.5, "loop": true}
    ]
  }]
})";

// Build is the single entry point and the private methods are its steps. Keep the Town alive as
// long as its figures, because their animators are given a raw pointer to the controller it owns.
class Town {
  public:
    // Both cameras are null until Build has run. They belong to their game objects, so the Town
    // must not delete them.
    Camera* mainCamera = nullptr;
    Camera* radar = nullptr;
    // Filled by Effects in the order fire, smoke, sparks. The power beam is a LineRenderer and is
    // not in the list.
    std::vector<ParticleSystem*> effects;
    // A bit number, not a mask: 9 gives the mask 1 << 9 = 512. Set it before Build, which reads it
    // for the camera masks, the radar ground and the markers; a later change does not reach those
    // already made.
    int radarLayer = 9;

    // Meant to run once. A second call would create another set of objects, append to effects and
    // replace the controller that the first figures point to.
    void Build() {
        std::vector<ContentProblem> problems;
        // This has to come before Figures. Figure tests controller_ and leaves out the Animator
        // when it is null, so a controller that did not load gives unanimated figures instead of a
        // crash there.
        controller_ =
            AnimatorController::FromText(kFighterController, "demo-fighter.json", "DemoFighter", problems);
        Register<LoopMover>();

        auto* settings = GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
        settings->fog = true;
        // The fights are roughly 20 to 25 units from the main camera and so lie in front of the
        // fog, while the far end of the road, about 90 away, lies within its range.
        settings->fogStartDistance = 45;
        settings->fogEndDistance = 140;
        auto* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>()->intensity = 1.05f;

        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({1, 7, -30});
        camGo->transform().LookAt(Vector3{0, 1.5f, -6});
        mainCamera = camGo->AddComponent<Camera>();
        mainCamera->fieldOfView = 55;
        // The two cameras have complementary masks: this one takes all layers but the radar's, the
        // other takes that layer alone. Markers therefore don't show in the street view, nor
        // houses on the radar.
        mainCamera->cullingMask = ~(1 << radarLayer);

        auto* radarGo = GameObject::Create("RadarCamera");
        radarGo->transform().SetPosition({0, 30, 0});  // nearer than the fog starts
        // A pitch of 90 degrees points the camera straight down.
        radarGo->transform().SetEulerAngles({90, 0, 0});
        radar = radarGo->AddComponent<Camera>();
        radar->orthographic = true;
        radar->orthographicSize = 40;
        radar->depth = 1;
        // Fractions of the screen, measured from the bottom left. Hud draws its frame from the
        // same four numbers, so change both together. At 1280x720 the picture is 230.4 by 230.4
        // pixels, a square; other aspect ratios stretch it.
        radar->rect = {0.80f, 0.66f, 0.18f, 0.32f};
        radar->clearFlags = CameraClearFlags::SolidColor;
        radar->backgroundColor = {0.05f, 0.12f, 0.08f, 1};
        radar->cullingMask = 1 << radarLayer;

        Ground();
        Roads();
        Buildings();
        Lamps();
        Trees();
        Cars();
        Figures();
        Effects();
        Hud();
    }

  private:
    // Builds nearly all the visible solids. With a parent, pos is local to it; without one, pos is
    // a world position. The scale is local in both cases. The object is returned so that callers
    // can still change its layer, rotation or shadow.
    GameObject* Prim(const char* name, PrimitiveType type, Vector3 pos, Vector3 scale, Color color,
                     Transform* parent = nullptr, bool lit = true) {
        auto* go = GameObject::Create(name, parent);
        if (parent) {
            go->transform().SetLocalPosition(pos);
            go->transform().SetLocalScale(scale);
        } else {
            go->transform().SetPosition(pos);
            go->transform().SetLocalScale(scale);
        }
        go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(type));
        auto* r = go->AddComponent<MeshRenderer>();
        r->material.color = color;
        r->material.lit = lit;
        return go;
    }
    // Hangs a flat, unlit disc above an object and puts it on the radar layer. No component of the
    // parent's scale may be 0, as the size is divided by it.
    void Marker(Transform& parent, Color c) {
        GameObject* m =
            Prim("RadarMarker", PrimitiveType::Cylinder, {0, 3, 0}, {2.2f, 0.05f, 2.2f}, c, &parent, false);
        m->SetLayer(radarLayer);
        // Markers keep their world size whatever the parent's scale.
        const Vector3 s = parent.lossyScale();
        // Replaces the scale Prim has just set. Under a parent scaled by 2 the local width becomes
        // 1.1, which is 2.2 again in the world. The height offset of 3 is not corrected in this
        // way and would become 6.
        m->transform().SetLocalScale({2.2f / s.x, 0.05f / s.y, 2.2f / s.z});
    }

    void Ground() {
        Prim("Ground", PrimitiveType::Plane, {0, 0, 0}, {12, 1, 12}, {0.36f, 0.55f, 0.3f, 1});
        // The radar camera can't see the ordinary ground, so it gets a slab of its own. Apart from
        // the markers this is all that is put on the radar layer.
        GameObject* g = Prim("RadarGround", PrimitiveType::Cube, {0, -0.5f, 0}, {120, 0.1f, 120},
                             {0.1f, 0.25f, 0.15f, 1}, nullptr, false);
        g->SetLayer(radarLayer);
    }

    void Roads() {
        const Color asphalt{0.22f, 0.22f, 0.24f, 1}, line{0.95f, 0.9f, 0.5f, 1}, pave{0.62f, 0.6f, 0.58f, 1};
        Prim("RoadNS", PrimitiveType::Cube, {0, 0.02f, 0}, {10, 0.04f, 120}, asphalt);
        // Raised by 0.001 over the other road. Both cover the crossing, and equal heights there
        // would make the two surfaces flicker against each other.
        Prim("RoadEW", PrimitiveType::Cube, {0, 0.021f, 0}, {120, 0.04f, 10}, asphalt);
        for (int i = -11; i <= 11; ++i) {
            // Leaves the crossing free of centre lines. A mark at i = 1 would be centred at 5, the
            // very edge of the 10-wide crossing road, and reach into it.
            if (std::abs(i) <= 1) continue;
            Prim("Marking", PrimitiveType::Cube, {0, 0.05f, i * 5.0f}, {0.3f, 0.02f, 2.2f}, line);
            Prim("Marking", PrimitiveType::Cube, {i * 5.0f, 0.05f, 0}, {2.2f, 0.02f, 0.3f}, line);
        }
        for (float s : {-1.0f, 1.0f}) {
            // Centred at 6.5 and 3 wide, the strip runs from 5 to 8 and so begins where the road
            // ends. Its top is at 0.2, which is the height the figures stand at.
            Prim("Pavement", PrimitiveType::Cube, {s * 6.5f, 0.1f, 0}, {3, 0.2f, 120}, pave);
            Prim("Pavement", PrimitiveType::Cube, {0, 0.1f, s * 6.5f}, {120, 0.2f, 3}, pave);
        }
        // Six stripes run from x = -3.75 to 3.75. The even number leaves a gap in the middle, so
        // no stripe shares space with the centre line mark at z = 10, which has the same height.
        for (int i = 0; i < 6; ++i)  // zebra crossing
            Prim("Zebra", PrimitiveType::Cube, {-3.75f + i * 1.5f, 0.05f, 9.5f}, {0.8f, 0.02f, 3},
                 {0.95f, 0.95f, 0.95f, 1});
    }

    // Places five buildings in each of the four quarters, 20 in all. The signs qx and qz choose
    // the quarter and mirror one layout into it.
    void Buildings() {
        const Color palette[] = {{0.8f, 0.55f, 0.4f, 1},
                                 {0.7f, 0.7f, 0.75f, 1},
                                 {0.9f, 0.82f, 0.6f, 1},
                                 {0.55f, 0.6f, 0.7f, 1},
                                 {0.75f, 0.45f, 0.45f, 1}};
        const Color glass{0.25f, 0.35f, 0.5f, 1};
        int n = 0;
        for (float qx : {-1.0f, 1.0f})
            for (float qz : {-1.0f, 1.0f})
                for (int k = 0; k < 5; ++k) {
                    // Steps of 9.5 give 12, 21.5, 31, 40.5 and 50. Even k stands along the
                    // east-west road and odd k along the other. The corner building ends at z =
                    // 17.5 and the next one begins at 18, so they don't overlap.
                    const float along = 12 + k * 9.5f;
                    // Alternate the row of buildings along each road of the quarter.
                    const bool alongX = k % 2 == 0;
                    Vector3 pos = alongX ? Vector3{qx * along, 0, qz * 14} : Vector3{qx * 14, 0, qz * along};
                    // n * 7 % 5 runs through 0, 2, 4, 1, 3, giving heights of 6, 12, 18, 9 and 15.
                    // A quarter uses up five values of n, so heights and colours repeat from
                    // quarter to quarter and the scene is the same on each build.
                    const float h = 6 + static_cast<float>((n * 7) % 5) * 3;
                    const float w = 7, d = 7;
                    // The cube is centred on its position, so half the height puts its foot on the
                    // ground.
                    GameObject* b = Prim("Building", PrimitiveType::Cube, {pos.x, h / 2, pos.z}, {w, h, d},
                                         palette[n % 5]);
                    Prim("Roof", PrimitiveType::Cube, {pos.x, h + 0.15f, pos.z}, {w + 0.4f, 0.3f, d + 0.4f},
                         {0.3f, 0.28f, 0.27f, 1});
                    // Windows on the two faces that look at the roads.
                    const float fx = -qx, fz = -qz;
                    // One row for each 3 units of height: a building 6 high gets rows at 2 and 5,
                    // one 18 high gets six rows. Each row adds six windows as separate objects,
                    // 480 in the whole town, so these numbers weigh heavily on the object count.
                    for (int row = 0; row < static_cast<int>(h / 3); ++row)
                        for (int col = 0; col < 3; ++col) {
                            const float y = 2 + row * 3.0f, o = (col - 1) * 2.2f;
                            // The offset of 0.05 is half the pane's thickness: its back touches
                            // the wall and the pane stands out, instead of lying in the same
                            // plane.
                            Prim("Window", PrimitiveType::Cube, {pos.x + o, y, pos.z + fz * (d / 2 + 0.05f)},
                                 {1.2f, 1.4f, 0.1f}, glass);
                            Prim("Window", PrimitiveType::Cube, {pos.x + fx * (w / 2 + 0.05f), y, pos.z + o},
                                 {0.1f, 1.4f, 1.2f}, glass);
                        }
                    (void)b;
                    ++n;
                }
        // A banner across the main road.
        Prim("Banner", PrimitiveType::Cube, {0, 7.5f, -12}, {7.5f, 1.5f, 0.15f}, {0.12f, 0.15f, 0.3f, 1});
        for (float x : {-4.0f, 4.0f})
            Prim("BannerPole", PrimitiveType::Cylinder, {x, 4, -12}, {0.15f, 4, 0.15f},
                 {0.2f, 0.22f, 0.25f, 1});
        auto* sign = GameObject::Create("Sign");
        // The banner's near face is at z = -12.075, so the text sits just in front of it on the
        // main camera's side. Move the sign together with the banner.
        sign->transform().SetPosition({0, 7.5f, -12.1f});
        auto* t = sign->AddComponent<TextMesh>();
        t->text = "BRAWLTOWN";
        t->characterSize = 0.1f;
        t->fontSize = 110;
        t->fontStyle = FontStyle::Bold;
        t->anchor = TextAnchor::MiddleCenter;
        t->color = {1, 0.85f, 0.2f, 1};
    }

    // Eight steps, two sides and two roads give 32 lamps. The tag goes on the empty parent, so a
    // search by tag finds one object per lamp and not its pole or bulb.
    void Lamps() {
        for (int i = -4; i <= 4; ++i) {
            // Step 0 would put lamps in the middle of the crossing roads.
            if (i == 0) continue;
            for (float s : {-1.0f, 1.0f}) {
                for (int axis = 0; axis < 2; ++axis) {
                    const Vector3 base =
                        axis == 0 ? Vector3{s * 5.6f, 0, i * 11.0f} : Vector3{i * 11.0f, 0, s * 5.6f};
                    auto* lamp = GameObject::Create("Lamp");
                    lamp->SetTag("Lamp");
                    lamp->transform().SetPosition(base);
                    Prim("Pole", PrimitiveType::Cylinder, {0, 2.5f, 0}, {0.2f, 2.5f, 0.2f},
                         {0.2f, 0.22f, 0.25f, 1}, &lamp->transform());
                    Prim("Bulb", PrimitiveType::Sphere, {0, 5.1f, 0}, {0.6f, 0.6f, 0.6f}, {1, 0.95f, 0.7f, 1},
                         &lamp->transform(), false);
                }
            }
        }
    }

    void Trees() {
        for (int i = 0; i < 12; ++i) {
            // Two rows of six, with x from -40 to 40. Tree 8, for example, has 8 % 6 = 2 and
            // stands at x = -8 in the far row at z = 36.
            const float x = -40 + (i % 6) * 16.0f, z = i < 6 ? -36.0f : 36.0f;
            auto* tree = GameObject::Create("Tree");
            tree->transform().SetPosition({x, 0, z});
            Prim("Trunk", PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.5f, 1.2f, 0.5f}, {0.45f, 0.3f, 0.2f, 1},
                 &tree->transform());
            Prim("Crown", PrimitiveType::Sphere, {0, 3.6f, 0}, {3, 3, 3}, {0.2f, 0.5f, 0.22f, 1},
                 &tree->transform());
            Prim("Crown", PrimitiveType::Cone, {0, 5.6f, 0}, {2.2f, 2.2f, 2.2f}, {0.22f, 0.52f, 0.25f, 1},
                 &tree->transform());
        }
    }

    // Each car is an empty, unscaled root with its parts as children, so LoopMover moves only the
    // root. Parts are laid out with +z as the front, the way LookRotation turns it.
    void Cars() {
        const Color colors[] = {{0.85f, 0.1f, 0.1f, 1},  {0.1f, 0.3f, 0.85f, 1}, {0.95f, 0.8f, 0.1f, 1},
                                {0.15f, 0.6f, 0.25f, 1}, {0.9f, 0.9f, 0.92f, 1}, {0.3f, 0.3f, 0.32f, 1}};
        for (int i = 0; i < 8; ++i) {
            auto* car = GameObject::Create("Car");
            car->SetTag("CarObj");
            Transform& t = car->transform();
            GameObject* body =
                Prim("Body", PrimitiveType::Cube, {0, 0.75f, 0}, {1.9f, 0.8f, 4.2f}, colors[i % 6], &t);
            // Only the body asks for a blob shadow, so a car has one and not one for each part.
            body->GetComponent<MeshRenderer>()->castsBlobShadow = true;
            Prim("Cabin", PrimitiveType::Cube, {0, 1.45f, -0.3f}, {1.7f, 0.65f, 2.2f},
                 {0.6f, 0.75f, 0.85f, 1}, &t);
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    GameObject* w = Prim("Wheel", PrimitiveType::Cylinder, {sx * 0.95f, 0.38f, sz * 1.35f},
                                         {0.76f, 0.14f, 0.76f}, {0.08f, 0.08f, 0.08f, 1}, &t);
                    // Lays the cylinder on its side so that its axis becomes the axle. The wheel's
                    // centre is at 0.38, half its diameter of 0.76, so it touches the ground.
                    w->transform().SetLocalEulerAngles({0, 0, 90});
                    // At 2.11 the lamps just clear the end of the body at 2.1. Positive z is the
                    // front and gets the pale colour, the rear gets red.
                    Prim("Light", PrimitiveType::Cube, {sx * 0.6f, 0.8f, sz * 2.11f}, {0.4f, 0.2f, 0.05f},
                         sz > 0 ? Color{1, 1, 0.85f, 1} : Color{0.9f, 0.1f, 0.1f, 1}, &t, false);
                }
            Marker(t, {0.3f, 0.7f, 1, 1});
            auto* mover = car->AddComponent<LoopMover>();
            const float lane = i % 2 == 0 ? 2.5f : -2.5f;
            // A loop up one lane and back down the other; the U-turns happen out in the fog.
            if (i < 4)
                mover->points = {{lane, 0, -55}, {lane, 0, 55}, {-lane, 0, 55}, {-lane, 0, -55}};
            else
                mover->points = {{-55, 0, lane}, {55, 0, lane}, {55, 0, -lane}, {-55, 0, -lane}};
            mover->speed = 7 + i;
            // Different starting distances and speeds, from 7 to 14, keep the cars from moving as
            // one group. Car 3 starts 51 units along its lap, at z = -4.
            mover->travelled = static_cast<float>(i) * 17;
        }
        // A wreck with a fire on it.
        GameObject* wreck =
            Prim("Wreck", PrimitiveType::Cube, {9, 0.6f, -9}, {2, 0.9f, 4.2f}, {0.2f, 0.18f, 0.16f, 1});
        wreck->transform().SetEulerAngles({0, 35, 8});
        wreck->GetComponent<MeshRenderer>()->castsBlobShadow = true;
    }

    // Builds root, then Body, then the parts. Position and yaw in degrees go on the root, which
    // leaves Body free to be moved separately. A null state gives a figure without an Animator.
    GameObject* Figure(const char* name, Vector3 pos, float yaw, Color shirt, Color trousers,
                       const char* state) {
        auto* root = GameObject::Create(name);
        root->transform().SetPosition(pos);
        root->transform().SetEulerAngles({0, yaw, 0});
        auto* body = GameObject::Create("Body", &root->transform());
        Transform& b = body->transform();
        const Color skin{0.93f, 0.75f, 0.6f, 1};
        GameObject* torso =
            Prim("Torso", PrimitiveType::Capsule, {0, 1.3f, 0}, {0.55f, 0.42f, 0.35f}, shirt, &b);
        torso->GetComponent<MeshRenderer>()->castsBlobShadow = true;
        Prim("Head", PrimitiveType::Sphere, {0, 2.0f, 0}, {0.42f, 0.42f, 0.42f}, skin, &b);
        for (float s : {-1.0f, 1.0f}) {
            auto* arm = GameObject::Create(s < 0 ? "ArmL" : "ArmR", &b);
            // The arm object is an empty pivot at the shoulder with its parts hanging below, so
            // rotating it swings the whole arm. The legs work in the same way from the hip at 0.9,
            // with the foot end at the root's height.
            arm->transform().SetLocalPosition({s * 0.36f, 1.6f, 0});
            Prim("Upper", PrimitiveType::Capsule, {0, -0.35f, 0}, {0.16f, 0.33f, 0.16f}, shirt,
                 &arm->transform());
            Prim("Hand", PrimitiveType::Sphere, {0, -0.72f, 0}, {0.17f, 0.17f, 0.17f}, skin,
                 &arm->transform());
            auto* leg = GameObject::Create(s < 0 ? "LegL" : "LegR", &b);
            leg->transform().SetLocalPosition({s * 0.15f, 0.9f, 0});
            Prim("Leg", PrimitiveType::Capsule, {0, -0.45f, 0}, {0.2f, 0.45f, 0.2f}, trousers,
                 &leg->transform());
        }
        // Attached to the root and not to Body, so tilting or lowering the body leaves the radar
        // disc in place.
        Marker(root->transform(), shirt);
        if (state && controller_) {
            auto* anim = root->AddComponent<Animator>();
            anim->SetRuntimeAnimatorController(controller_.get());
            anim->Play(state);
        }
        // Added last, when the limbs and the Animator already exist.
        root->AddComponent<FigurePose>();
        return root;
    }

    void Figures() {
        const Color red{0.8f, 0.15f, 0.15f, 1}, blue{0.15f, 0.3f, 0.8f, 1}, jeans{0.2f, 0.25f, 0.45f, 1},
            dark{0.15f, 0.15f, 0.17f, 1}, green{0.2f, 0.6f, 0.3f, 1};
        // The fighters are set in facing pairs: the first two stand 1.3 apart along x with yaws 90
        // and -90, the next two 1.4 apart along z with yaws 0 and 180. Change a position and its
        // partner's has to follow.
        Figure("Hero", {-6.5f, 0.2f, -8}, 90, red, jeans, "Punch1");
        Figure("Thug1", {-5.2f, 0.2f, -8}, -90, dark, dark, "HitResponce1");
        Figure("Hero2", {6.5f, 0.2f, -12}, 0, blue, jeans, "Kick1");
        Figure("Thug2", {6.5f, 0.2f, -10.6f}, 180, green, dark, "Punch2");
        Figure("Boss", {9.5f, 0.2f, 7.5f}, -140, {0.5f, 0.1f, 0.6f, 1}, dark, "SuperPower");
        Figure("Downed", {-8, 0.2f, 8}, 30, dark, dark, "Dead");
        Figure("Lifter", {-11, 0.2f, -7}, 160, {0.9f, 0.6f, 0.1f, 1}, jeans, "LiftUp");
        for (int i = 0; i < 3; ++i) {
            // The position and yaw given here are placeholders: the LoopMover sets both at its
            // first Update.
            GameObject* w = Figure("Walker", {}, 0, {0.3f + i * 0.2f, 0.5f, 0.6f, 1}, jeans, "Grounded");
            auto* m = w->AddComponent<LoopMover>();
            const float x = i % 2 ? 6.6f : -6.6f;
            // Two points give a lap of 200: 100 out, then 100 back along the same line, with the
            // walker turning round at each end.
            m->points = {{x, 0.2f, -50}, {x, 0.2f, 50}};
            m->speed = 1.8f + i * 1.4f;
            m->travelled = i * 23.0f;
        }
    }

    void Effects() {
        auto* fire = GameObject::Create("Fire");
        fire->transform().SetPosition({9, 1.2f, -9});
        auto* f = fire->AddComponent<ParticleSystem>();
        f->startColor = {1, 0.55f, 0.1f, 1};
        f->colorOverLifetime = {1, 0.4f, 0.2f, 0};
        f->startLifetime = 1.2f;
        f->startSpeed = 2.5f;
        f->startSize = 1.1f;
        f->sizeOverLifetime = {1, 0.3f};
        // With a lifetime of 1.2 this settles at about 60 * 1.2 = 72 live particles; the smoke
        // below settles at 12 * 4 = 48.
        f->emissionRate = 60;
        f->shapeRadius = 0.8f;
        effects.push_back(f);

        auto* smoke = GameObject::Create("Smoke");
        smoke->transform().SetPosition({9, 2.5f, -9});
        auto* s = smoke->AddComponent<ParticleSystem>();
        s->startColor = {0.3f, 0.3f, 0.32f, 0.6f};
        s->colorOverLifetime = {1, 1, 1, 0};
        s->startLifetime = 4;
        s->startSpeed = 1.5f;
        s->startSize = 1.5f;
        s->sizeOverLifetime = {1, 3};
        s->emissionRate = 12;
        s->shapeAngle = 15;
        effects.push_back(s);

        auto* sparks = GameObject::Create("Sparks");
        // Between the first pair of fighters, at chest height; it has to move with them.
        sparks->transform().SetPosition({-5.9f, 1.6f, -8});
        auto* k = sparks->AddComponent<ParticleSystem>();
        k->startColor = {1, 0.95f, 0.5f, 1};
        k->startLifetime = 0.6f;
        k->startSpeed = 4;
        k->startSize = 0.18f;
        k->gravityModifier = 1;
        // No steady stream: the particles come from the burst of 25 at time 0.
        k->emissionRate = 0;
        k->duration = 0.6f;
        k->bursts = {{0, 25}};
        k->shapeAngle = 70;
        k->simulationSpace = ParticleSystemSimulationSpace::World;
        effects.push_back(k);

        auto* beam = GameObject::Create("PowerBeam");
        auto* line = beam->AddComponent<LineRenderer>();
        // Starts above the figure in the "SuperPower" state at x = 9.5, z = 7.5 and climbs from
        // there, narrowing and fading towards its end.
        line->positions = {{9.5f, 2.2f, 7.5f}, {9.5f, 6, 7.5f}, {10.5f, 9, 8}, {9, 12, 7}};
        line->startWidth = 0.5f;
        line->endWidth = 0.05f;
        line->startColor = {0.8f, 0.4f, 1, 1};
        line->endColor = {0.6f, 0.9f, 1, 0.2f};
    }

    // Registers a callback that lays out the overlay from the current screen size each time it is
    // called. It captures nothing, so it does not depend on the Town, and the values it shows are
    // fixed numbers, not game state.
    void Hud() {
        RenderSystem::Get().SetUiPass([](Draw2D& d) {
            const float W = static_cast<float>(d.width()), H = static_cast<float>(d.height());
            // Sizes follow the height alone: at 1080 high, k is 1.5. The y axis points up, so
            // items at the top are measured down from H, and items on the right are measured from
            // W to keep to that edge in wider windows.
            const float k = H / 720;  // the HUD is laid out for 1280x720
            Font& font = Font::Get(FontStyle::Bold);
            // Health and super meters.
            d.AddQuad(Rect{20 * k, H - 50 * k, 320 * k, 26 * k}, {0, 0, 0, 0.55f});
            // The fill is inset by 3 on each side of its backing, and 0.72 is the filled share:
            // 314 * 0.72 is about 226 units.
            d.AddQuad(Rect{23 * k, H - 47 * k, 314 * k * 0.72f, 20 * k}, {0.85f, 0.15f, 0.15f, 1});
            d.AddQuad(Rect{20 * k, H - 84 * k, 240 * k, 20 * k}, {0, 0, 0, 0.55f});
            // Maps the sine from -1..1 to 0..1, so the green of the second meter swings between
            // 0.6 and 0.9.
            const float pulse = 0.5f + 0.5f * std::sin(Time::time() * 4);
            d.AddQuad(Rect{23 * k, H - 81 * k, 234 * k * 0.45f, 14 * k}, {0.2f, 0.6f + 0.3f * pulse, 1, 1});
            TextLayoutSettings label;
            label.size = 22 * k;
            label.anchor = TextAnchor::MiddleLeft;
            d.AddText(font, "HEALTH", {350 * k, H - 37 * k}, label, {1, 1, 1, 1});
            label.size = 26 * k;
            label.anchor = TextAnchor::UpperLeft;
            d.AddText(font, "$ 12,450", {24 * k, H - 100 * k}, label, {1, 0.85f, 0.2f, 1});
            // Buttons: punch, kick, jump, super; a joystick ring.
            const char* names[] = {"PUNCH", "KICK", "JUMP", "SUPER"};
            for (int i = 0; i < 4; ++i) {
                // A two by two grid counted from the bottom right: i % 2 moves left, i / 2 moves
                // up. Button 3 is in column 1, row 1, at x = W - 260k and y = 140k, which makes
                // "SUPER" the top left one.
                const Rect r{W - (130 + (i % 2) * 130) * k, (30 + (i / 2) * 110) * k, 110 * k, 90 * k};
                d.AddQuad(r, {0.1f, 0.1f, 0.1f, 0.5f});
                d.AddQuad(Rect{r.x + 4 * k, r.y + 4 * k, r.width - 8 * k, r.height - 8 * k},
                          i == 3 ? Color{0.9f, 0.5f, 0.1f, 0.8f} : Color{0.25f, 0.45f, 0.8f, 0.8f});
                TextLayoutSettings b;
                b.size = 20 * k;
                b.anchor = TextAnchor::MiddleCenter;
                d.AddText(font, names[i], r.center(), b, {1, 1, 1, 1});
            }
            std::vector<Vertex2D> ring;
            const Vector2 c{130 * k, 130 * k};
            for (int i = 0; i < 48; ++i) {
                // Each of the 48 slices is a four-sided piece between the radii 70 and 90, made of
                // two triangles, 288 vertices in all. A slice ends at the angle where the next
                // begins, and the last reaches a full turn, so the ring closes.
                const float a0 = i * 2 * Mathf::PI / 48, a1 = (i + 1) * 2 * Mathf::PI / 48;
                const Vector2 o0{std::cos(a0), std::sin(a0)}, o1{std::cos(a1), std::sin(a1)};
                const Color col{1, 1, 1, 0.35f};
                ring.push_back({c + o0 * (70 * k), {}, col});
                ring.push_back({c + o1 * (70 * k), {}, col});
                ring.push_back({c + o1 * (90 * k), {}, col});
                ring.push_back({c + o0 * (70 * k), {}, col});
                ring.push_back({c + o1 * (90 * k), {}, col});
                ring.push_back({c + o0 * (90 * k), {}, col});
            }
            d.AddTriangles(ring.data(), ring.size());
            // Radar frame.
            const Rect radar{0.80f * W, 0.66f * H, 0.18f * W, 0.32f * H};
            const float t = 3 * k;
            d.AddQuad(Rect{radar.x - t, radar.y - t, radar.width + 2 * t, t}, {1, 1, 1, 0.8f});
            d.AddQuad(Rect{radar.x - t, radar.yMax(), radar.width + 2 * t, t}, {1, 1, 1, 0.8f});
            d.AddQuad(Rect{radar.x - t, radar.y, t, radar.height}, {1, 1, 1, 0.8f});
            d.AddQuad(Rect{radar.xMax(), radar.y, t, radar.height}, {1, 1, 1, 0.8f});
        });
    }

    // Sole owner of the controller the figures' animators use; null before Build.
    std::unique_ptr<AnimatorController> controller_;
};

}  // namespace demotown
