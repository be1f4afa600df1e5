// Renderer components without drawing: mesh filters across Instantiate, line positions, sprite names.
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

class RendererComponentTest : public bt_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderModule();
    }
};

TEST_F(RendererComponentTest, InstantiateKeepsTheMeshOfAFilter) {
    auto* go = GameObject::Create("Prop");
    auto* f = go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();

    f->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Cone));
    EXPECT_EQ(f->meshName(), "Cone");
    GameObject* a = Instantiate(*go);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh(), Mesh::GetPrimitive(PrimitiveType::Cone));

    // A mesh built in code is shared by the copy too, not lost.
    auto built = std::make_shared<Mesh>("built");
    built->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    built->SetTriangles({0, 1, 2});
    f->SetSharedMesh(built);
    GameObject* b = Instantiate(*go);
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), built);

    // mesh() gives the filter its own copy: editing it leaves the shared primitive alone.
    f->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Cube));
    Mesh& own = *f->mesh();
    auto v = own.vertices();
    for (auto& p : v) p = p * 2;
    own.SetVertices(v);
    EXPECT_NEAR(f->sharedMesh()->bounds().size().x, 2, 1e-5f);
    EXPECT_NEAR(Mesh::GetPrimitive(PrimitiveType::Cube)->bounds().size().x, 1, 1e-5f);
    EXPECT_EQ(f->mesh().get(), f->sharedMesh().get());
    // The renderer's bounds follow the edited mesh and the object's scale.
    go->transform().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(go->GetComponent<MeshRenderer>()->bounds().size().y, 6, 1e-4f);
}

TEST_F(RendererComponentTest, LinePositionsAreCheckedAndCountResizes) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    line->SetPosition(2, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));
    EXPECT_EQ(line->GetPosition(5), Vector3::zero());
    line->SetPositionCount(4);  // grows with copies of the last point
    EXPECT_EQ(line->GetPosition(3), (Vector3{1, 2, 3}));
    line->useWorldSpace = false;
    line->transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(line->bounds().max().x, 11.05f, 1e-4f);
}

TEST_F(RendererComponentTest, SpriteNamesStayInsideTheImagesFolder) {
    auto* s = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    for (const char* bad : {"../settings", "/etc/passwd", "icons/../../x", "a\\b", ""}) {
        s->sprite = bad;
        EXPECT_EQ(s->texture(), nullptr) << bad;
    }
    EXPECT_GE(log.Count(LogLevel::Error), 4);
    log.Clear();
    s->sprite = "no_such_sprite";
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->texture(), nullptr);
    // A missing image is reported once, however often it is asked for.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(RenderSystem::Get().LoadSprite("no_such_sprite"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    auto t = std::make_shared<Texture2D>(200, 100);
    s->SetTexture(t);
    s->pixelsPerUnit = 100;
    EXPECT_TRUE(s->sprite.empty());
    EXPECT_NEAR(s->bounds().size().x, 2, 1e-5f);
    EXPECT_NEAR(s->bounds().size().y, 1, 1e-5f);
}
