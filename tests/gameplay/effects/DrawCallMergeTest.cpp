// Draw-call merging: the hand merge into a template copy, the engine merge into the merger's own filter and the
// level's run-time batcher. What each merges (and leaves out), where the merged geometry lands, and that the
// sources keep their colliders.
#include "gameplay/effects/CallRunTimeBatcher.h"
#include "gameplay/effects/MeshCombinerEditor.h"
#include "gameplay/effects/RuntimeBatcher.h"
#include "gameplay/effects/dREduceDrawCall.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

using engine::GameObject;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Builds small groups of primitive meshes, lets a merging component run and compares the merged
// vertices, indices and colours with the source meshes. Merges started by a component happen in
// the first frame, so a test sets up its group and the component's fields before Frames(1). Three
// mergers are covered: one writes world-space geometry into a copy of a template, one writes into
// its own filter in local space, and one groups static pieces by material and cell. In each case
// the merged sources have their renderers switched off while their objects stay.
class DrawCallMergeTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    // A cube drawn with `color`, placed under `parent`.
    GameObject* Cube(const char* name, GameObject* parent, Vector3 at, engine::Color color = engine::Color::white()) {
        GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->transform().SetLocalPosition(at);
        // All cubes share the one primitive mesh, so each has the same vertex count, which the
        // index arithmetic in the tests relies on.
        go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(engine::PrimitiveType::Cube));
        go->AddComponent<MeshRenderer>()->material.color = color;
        return go;
    }
    // Reads only the renderer's own flag, so an object on an inactive branch still counts as drawn
    // if nothing switched its renderer off.
    static bool Drawn(GameObject* go) { return go->GetComponent<MeshRenderer>()->enabled(); }
    GameObject* Template() {
        // Callers hand this to MergedMeshTemplate; the merge draws into a copy of it and leaves
        // the template itself alone.
        GameObject* t = GameObject::CreateTemplate("MergedTemplate");
        t->AddComponent<MeshFilter>();
        t->AddComponent<MeshRenderer>()->material.color = {0.5f, 0.5f, 0.5f, 1};
        return t;
    }
    // The filter of the template copy the hand merge drew into.
    MeshFilter* MergedCopy() {
        // The suffix marks the instantiated copy. Null means that no merge has made one, which is
        // why the tests check the filter before its mesh.
        GameObject* go = GameObject::Find("MergedTemplate(Clone)");
        return go ? go->GetComponent<MeshFilter>() : nullptr;
    }
};

TEST_F(DrawCallMergeTest, HandMergeOfOneMeshIsThatMeshInWorldSpaceWithItsNormalsAndUVs) {
    GameObject* group = GameObject::Create("Group");
    GameObject* box = Cube("Box", group, {3, 1, -2});
    box->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    box->transform().SetLocalScale({2, 1, 1});
    // The field is set after AddComponent but still in time, because the merge waits for the first
    // frame.
    group->AddComponent<game::dREduceDrawCall>()->MergedMeshTemplate = Template();
    Frames(1);

    MeshFilter* mf = MergedCopy();
    ASSERT_TRUE(mf && mf->sharedMesh());
    const Mesh& m = *mf->sharedMesh();
    const auto& src = *Mesh::GetPrimitive(engine::PrimitiveType::Cube);
    ASSERT_EQ(m.vertexCount(), src.vertexCount());
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    ASSERT_EQ(m.uv().size(), m.vertices().size());
    const engine::Matrix4x4& w = box->transform().localToWorldMatrix();
    for (int i = 0; i < m.vertexCount(); ++i) {
        // The group and the copy add no offset, so each merged vertex must equal the source vertex
        // taken through the box's full matrix: scale, then rotation, then position.
        const Vector3 at = w.MultiplyPoint3x4(src.vertices()[i]);
        EXPECT_NEAR((m.vertices()[i] - at).magnitude(), 0, 1e-4f) << i;
        // The cube turned a quarter about y: a face looking along +x now looks along -z.
        const Vector3 n = Quaternion::Euler(0, 90, 0) * src.normals()[i];
        // Only the rotation is applied to the expected normal. The cube's normals run along its
        // axes, so the stretch in x changes no direction, and the merged normal has to keep unit
        // length.
        EXPECT_NEAR((m.normals()[i] - n).magnitude(), 0, 1e-4f) << i;
        EXPECT_EQ(m.uv()[i].x, src.uv()[i].x);
        EXPECT_EQ(m.uv()[i].y, src.uv()[i].y);
    }
    // A single mesh starts at vertex 0, so its indices come through unchanged.
    EXPECT_EQ(m.triangles(), src.triangles());
    // The source stops drawing but stays in the world.
    EXPECT_FALSE(Drawn(box));
    // Only the renderer goes off. Deactivating the object would take its other components out of
    // the scene as well.
    EXPECT_TRUE(box->activeInHierarchy());
}

TEST_F(DrawCallMergeTest, HandMergeOffsetsEachMeshsIndicesPastTheMeshesBeforeIt) {
    GameObject* group = Cube("Group", nullptr, {0, 0, 0});  // a filter of its own: merged first
    GameObject* a = Cube("A", group, {2, 0, 0});
    // A child of a child, which shows that the merge walks the whole hierarchy and adds up the
    // positions on the way.
    GameObject* nested = Cube("Nested", a, {0, 2, 0});
    GameObject* sphere = GameObject::Create("Ball", &group->transform());
    // A sphere has a different vertex count from the cubes, so an offset worked out as mesh number
    // times a fixed size would be noticed if another mesh followed, and the total below has to mix
    // both sizes.
    sphere->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(engine::PrimitiveType::Sphere));
    sphere->AddComponent<MeshRenderer>();
    GameObject* off = Cube("Off", group, {9, 0, 0});
    off->SetActive(false);
    group->AddComponent<game::dREduceDrawCall>()->MergedMeshTemplate = Template();
    Frames(1);

    const Mesh& cube = *Mesh::GetPrimitive(engine::PrimitiveType::Cube);
    const Mesh& ball = *Mesh::GetPrimitive(engine::PrimitiveType::Sphere);
    MeshFilter* mf = MergedCopy();
    ASSERT_TRUE(mf && mf->sharedMesh());
    const Mesh& m = *mf->sharedMesh();
    // Group, A, Nested (depth first), Ball; the inactive child is not walked.
    const int nc = cube.vertexCount();
    ASSERT_EQ(m.vertexCount(), 3 * nc + ball.vertexCount());
    const std::vector<uint32_t> tris = m.triangles();
    ASSERT_EQ(tris.size(), 3 * cube.indexCount() + ball.indexCount());
    const size_t ci = cube.indexCount();
    // Block k holds the indices of the k-th cube, raised by the k * nc vertices before it. For
    // Nested, k = 2, so its index 0 becomes 2 * nc; without the offset every triangle would point
    // into the first cube.
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < ci; ++i) ASSERT_EQ(tris[k * ci + i], cube.triangles()[i] + k * nc);
    // The ball comes after three cubes, so its indices start at position 3 * ci and are raised by
    // 3 * nc.
    for (size_t i = 0; i < ball.indexCount(); ++i) ASSERT_EQ(tris[3 * ci + i], ball.triangles()[i] + 3 * nc);
    // Nested's first vertex sits where Nested stands (world (2, 2, 0) plus the cube's corner).
    EXPECT_NEAR((m.vertices()[2 * nc] - (Vector3(2, 2, 0) + cube.vertices()[0])).magnitude(), 0, 1e-4f);
    for (GameObject* g : {group, a, nested, sphere}) EXPECT_FALSE(Drawn(g)) << g->name();
    // A mesh that was not merged must keep its renderer on, or it would be missing once its object
    // is activated.
    EXPECT_TRUE(Drawn(off));
}

TEST_F(DrawCallMergeTest, EmptyFiltersAreSkippedAndAGroupWithoutMeshesMergesToAnEmptyMesh) {
    GameObject* group = GameObject::Create("Group");
    GameObject* none = GameObject::Create("NoMesh", &group->transform());
    // Two kinds of empty filter are covered: this one has no mesh at all, the other below has a
    // mesh without vertices.
    none->AddComponent<MeshFilter>();
    none->AddComponent<MeshRenderer>();
    GameObject* empty = GameObject::Create("EmptyMesh", &group->transform());
    empty->AddComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>("Empty"));
    empty->AddComponent<MeshRenderer>();
    group->AddComponent<game::dREduceDrawCall>()->MergedMeshTemplate = Template();
    Frames(1);

    MeshFilter* mf = MergedCopy();
    // A copy with a mesh is still made when there is nothing to merge; the mesh just has no
    // vertices or indices.
    ASSERT_TRUE(mf && mf->sharedMesh());
    EXPECT_EQ(mf->sharedMesh()->vertexCount(), 0);
    EXPECT_EQ(mf->sharedMesh()->indexCount(), 0u);
    // Skipped sources are not switched off, since nothing was drawn in their place.
    EXPECT_TRUE(Drawn(none));
    EXPECT_TRUE(Drawn(empty));
}

TEST_F(DrawCallMergeTest, MergedSourcesKeepTheirColliders) {
    GameObject* group = GameObject::Create("Group");
    GameObject* wall = Cube("Wall", group, {0, 1, 5});
    wall->transform().SetLocalScale({10, 2, 1});
    wall->AddComponent<engine::BoxCollider>();
    group->AddComponent<game::dREduceDrawCall>()->MergedMeshTemplate = Template();
    Frames(2);

    // Confirms that the merge has run, so the ray below meets a wall that no longer draws itself.
    ASSERT_FALSE(Drawn(wall));
    engine::RaycastHit hit;
    // The wall is 1 deep and centred at z = 5, so its near face is at 4.5, well within the ray's
    // 20 units.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 1, 0), Vector3::forward(), hit, 20));
    EXPECT_EQ(&hit.collider->gameObject(), wall);
}

TEST_F(DrawCallMergeTest, CopyRefusesMissingArraysAndRangesThatDoNotFit) {
    std::vector<int> dest(4, 0);
    const std::vector<int> source = {1, 2, 3};
    // The start is an offset into the destination, while reading begins at the source's first
    // element. Here 1, 2, 3 become 10, 20, 30 in slots 1 to 3, and slot 0 keeps its 0.
    game::dREduceDrawCall::copy<int>(&dest, &source, 1, 3, [](const int& v) { return v * 10; });
    EXPECT_EQ(dest, (std::vector<int>{0, 10, 20, 30}));
    // Without a function the values are copied as they are. Slots 0 to 2 are overwritten and slot
    // 3 keeps the 30 from the call before.
    game::dREduceDrawCall::copy<int>(&dest, &source, 0, 3);
    EXPECT_EQ(dest, (std::vector<int>{1, 2, 3, 30}));

    // Drops earlier messages, so that the ones found below come from the refused calls.
    log.Clear();
    game::dREduceDrawCall::copy<int>(nullptr, &source, 0, 3);
    EXPECT_TRUE(log.Contains("Null"));
    struct Case {
        int start, size;
    };
    // The destination holds 4 and the source 3. Start 2 with size 3 would end at 5, past the
    // destination; size 4 asks for more than the source has; the last two are a negative start and
    // a negative size.
    for (Case c : {Case{2, 3}, Case{0, 4}, Case{-1, 1}, Case{0, -1}}) {
        std::vector<int> d(4, 7);
        game::dREduceDrawCall::copy<int>(&d, &source, c.start, c.size);
        // A refused range writes nothing at all, not even the part that would have fitted.
        EXPECT_EQ(d, std::vector<int>(4, 7)) << c.start << "," << c.size;
    }
    EXPECT_TRUE(log.Contains("does not fit", engine::LogLevel::Error));
}

TEST_F(DrawCallMergeTest, CombinerHidesEveryMergedSourceGrandchildrenToo) {
    GameObject* group = GameObject::Create("Group");
    // Moved off the origin so that local and world space differ; the merged mesh is in the group's
    // local space.
    group->transform().SetPosition({10, 0, 0});
    group->AddComponent<MeshFilter>();
    group->AddComponent<MeshRenderer>();
    GameObject* child = Cube("Child", group, {1, 0, 0});
    GameObject* grandchild = Cube("Grandchild", child, {0, 3, 0});
    GameObject* empty = GameObject::Create("Empty", &group->transform());
    empty->AddComponent<MeshFilter>();
    empty->AddComponent<MeshRenderer>();
    group->AddComponent<game::MeshCombinerEditor>();
    Frames(1);

    const Mesh& cube = *Mesh::GetPrimitive(engine::PrimitiveType::Cube);
    const auto& merged = group->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(merged);
    // The group's own filter and the Empty child have no mesh to give, which leaves the two cubes.
    ASSERT_EQ(merged->vertexCount(), 2 * cube.vertexCount());
    ASSERT_EQ(merged->subMeshCount(), 1);
    EXPECT_EQ(merged->normals().size(), merged->vertices().size());
    EXPECT_EQ(merged->uv().size(), merged->vertices().size());
    EXPECT_FALSE(Drawn(child));
    EXPECT_FALSE(Drawn(grandchild));
    // The group now draws the merged mesh, so its renderer must stay on although its filter
    // belongs to the same hierarchy.
    EXPECT_TRUE(Drawn(group));
    EXPECT_TRUE(Drawn(empty));
    // Drawn through the group's own transform, the grandchild's part lands where the grandchild stands.
    const Vector3 corner = group->transform().localToWorldMatrix().MultiplyPoint3x4(merged->vertices()[cube.vertexCount()]);
    EXPECT_NEAR((corner - (Vector3(11, 3, 0) + cube.vertices()[0])).magnitude(), 0, 1e-4f);
}

TEST_F(DrawCallMergeTest, BatcherMergesOnlyStaticOpaqueMeshesAndBakesTheirColours) {
    GameObject* town = GameObject::Create("Buildings");
    GameObject* red = Cube("Red", town, {0, 0, 0}, {1, 0, 0, 1});
    red->AddComponent<engine::BoxCollider>();
    GameObject* blue = Cube("Blue", town, {4, 0, 0}, {0, 0, 1, 1});
    // Left out because of its alpha of 0.5; white and lit, it differs from an accepted piece in
    // nothing else.
    GameObject* glass = Cube("Glass", town, {8, 0, 0}, {1, 1, 1, 0.5f});
    GameObject* car = Cube("Car", town, {12, 0, 0});
    // The car has a collider just as Red does, so it is the Rigidbody that keeps it out of the
    // merge.
    car->AddComponent<engine::BoxCollider>();
    car->AddComponent<engine::Rigidbody>();
    // Has no Rigidbody of its own. It must stay out because its parent can move, and a baked wheel
    // would be left behind.
    GameObject* wheel = Cube("Wheel", car, {0, -0.5f, 0});
    GameObject* shadowed = Cube("Tree", town, {16, 0, 0});
    // Casting a blob shadow is enough to keep a piece as a separate object.
    shadowed->GetComponent<MeshRenderer>()->castsBlobShadow = true;
    GameObject* mark = Cube("Mark", town, {20, 0, 0}, {1, 1, 0, 1});
    // Unlit is no reason to be left out, but the piece needs a merge of its own, since lighting is
    // set on the material and one merged mesh has one material.
    mark->GetComponent<MeshRenderer>()->material.lit = false;

    GameObject* level = GameObject::Create("Batcher");
    auto* batcher = level->AddComponent<game::RuntimeBatcher>();
    // Only what hangs below the listed roots is considered for merging.
    batcher->Roots.emplace_back(town);
    level->AddComponent<game::CallRunTimeBatcher>();
    Frames(1);

    ASSERT_TRUE(batcher->combined());
    // By now the caller component has run the merge, so a second call returns an empty list and
    // makes no duplicates.
    EXPECT_TRUE(batcher->CombineMeshes().empty());  // once only
    for (GameObject* g : {red, blue, mark}) EXPECT_FALSE(Drawn(g)) << g->name();
    for (GameObject* g : {glass, car, wheel, shadowed}) EXPECT_TRUE(Drawn(g)) << g->name();
    EXPECT_TRUE(red->GetComponent<engine::BoxCollider>()->enabled());

    // One lit merge (red, blue) and one unlit (the mark), each drawn white with the colours in its vertices.
    const int nc = Mesh::GetPrimitive(engine::PrimitiveType::Cube)->vertexCount();
    int lit = 0, unlit = 0;
    for (auto* r : engine::FindObjectsOfType<MeshRenderer>()) {
        // The scene also holds the source renderers, so the merged objects are picked out by the
        // name they take from their root.
        if (r->gameObject().name() != "Buildings (merged)") continue;
        const Mesh& m = *r->GetComponent<MeshFilter>()->sharedMesh();
        // White leaves the vertex colours as they are when the two are multiplied; any other tint
        // would colour every piece in the merge.
        EXPECT_EQ(r->material.color.r, 1.0f);
        EXPECT_EQ(r->material.color.b, 1.0f);
        ASSERT_EQ(m.colors().size(), m.vertices().size());
        if (r->material.lit) {
            ++lit;
            ASSERT_EQ(m.vertexCount(), 2 * nc);
            EXPECT_EQ(m.colors()[0].r, 1.0f);
            // Red fills vertices 0 to nc - 1, so vertex nc is the first of Blue and must have blue
            // 1 and red 0.
            EXPECT_EQ(m.colors()[nc].b, 1.0f);
            EXPECT_EQ(m.colors()[nc].r, 0.0f);
        } else {
            ++unlit;
            EXPECT_EQ(m.vertexCount(), nc);
        }
    }
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(unlit, 1);
}

TEST_F(DrawCallMergeTest, BatcherCellsSplitAGroupByWhereItsPiecesStand) {
    GameObject* town = GameObject::Create("Roads");
    for (int i = 0; i < 4; ++i) Cube("Piece", town, {i * 15.0f, 0, 0});
    auto* batcher = GameObject::Create("Batcher")->AddComponent<game::RuntimeBatcher>();
    batcher->Roots.emplace_back(town);
    // Dividing x by the cell size and rounding down gives the cell: 0 and 15 fall in cell 0, 30 in
    // cell 1 (1.5) and 45 in cell 2 (2.25). It has to be set before the merge.
    batcher->CellSize = 20;
    // Pieces at x 0, 15 | 30 | 45: three cells.
    EXPECT_EQ(batcher->CombineMeshes().size(), 3u);
}

TEST_F(DrawCallMergeTest, CallerWithoutABatcherWarnsAndDrawsTheSceneAsItIs) {
    GameObject* box = Cube("Box", nullptr, {0, 0, 0});
    // Stands alone in a scene without a batcher. The caller must report that and leave every
    // renderer on.
    GameObject::Create("Caller")->AddComponent<game::CallRunTimeBatcher>();
    Frames(1);
    EXPECT_TRUE(log.Contains("no RuntimeBatcher", engine::LogLevel::Warning));
    EXPECT_TRUE(Drawn(box));
}

}  // namespace
