// Prefab instances in scenes (overrides, added components and children) and Instantiate of loaded prefabs.
#include "tests/engine/data/ContentFixture.h"

#include "engine/data/Resources.h"

using engine::GameObject;
using engine::Resources;
using engine::Vector3;
using nlohmann::json;

namespace datatest {
namespace {

// Enemy has references into its own tree (hand, handMarker), one to another prefab (external) and
// two Markers on the same object, so the tests can tell remapped references from kept ones and see
// which of two like components an override reached.
class Prefabs : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Prefab("Enemy", {{"name", "Enemy"},
                         {"tag", "Enemy"},
                         {"layer", "Enemy"},
                         {"components",
                          {{{"type", "Holder"},
                            {"hand", "Hand"},
                            {"handMarker", "Hand"},
                            {"external", {{"prefab", "Loot"}}},
                            {"hp", 50}},
                           {{"type", "Marker"}, {"id", 1}},
                           {{"type", "Marker"}, {"id", 2}}}},
                         {"children",
                          {{{"name", "Hand"},
                            {"position", {0.5, 1, 0}},
                            {"components", {{{"type", "Marker"}, {"id", 7}}}}}}}});
        Prefab("Loot", {{"components", {{{"type", "Marker"}, {"id", 99}}}}});
    }
    // A missing child gives null, but go itself is used without a test, so callers must check the
    // object first.
    static GameObject* Child(GameObject* go, const char* name) {
        auto* t = go->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    static std::vector<int> MarkerIds(GameObject* go) {
        std::vector<int> ids;
        for (Marker* m : go->GetComponents<Marker>()) ids.push_back(m->id);
        return ids;
    }
};

// Compares an instance without overrides, one that overrides fields and adds a component and a
// child, and the template after both were built from it.
TEST_F(Prefabs, InstancesTakeOverridesAndAdditions) {
    Scene("Level",
          {{{"prefab", "Enemy"}},
           {{"prefab", "Enemy"},
            {"name", "Boss"},
            {"position", {5, 0, 0}},
            {"rotation", {0, 90, 0}},
            {"scale", {2, 2, 2}},
            {"tag", "Player"},
            {"layer", 8},
            {"active", false},
            {"components",
             {{{"type", "Holder"}, {"hp", 500}},
              {{"type", "Marker"}},
              {{"type", "Marker"}, {"id", 20}},
              {{"type", "Everything"}, {"count", 3}, {"obj", "Hand"}}}},
            {"children", {{{"name", "Crown"}, {"components", {{{"type", "Marker"}, {"id", 30}}}}}}}}});
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Level")) << Logged();

    GameObject* enemy = GameObject::Find("Enemy");
    ASSERT_NE(enemy, nullptr);
    auto* h = enemy->GetComponent<Holder>();
    EXPECT_EQ(enemy->tag(), "Enemy");
    // A layer name in the file becomes an index: "Enemy" is layer 9, while Boss gives its layer
    // directly as the number 8.
    EXPECT_EQ(enemy->layer(), 9);
    EXPECT_EQ(h->hp, 50);
    EXPECT_EQ(h->hand.get(), Child(enemy, "Hand"));
    // The prefab has the same text "Hand" for both fields; the type of the field decides whether
    // it ends as the object or as its Marker.
    EXPECT_EQ(h->handMarker.get(), Child(enemy, "Hand")->GetComponent<Marker>());
    EXPECT_EQ(h->external, Resources::Load<GameObject>("Loot"));
    EXPECT_EQ(h->awakeCalls, 1);

    // Boss is inactive, so look it up through the scene's roots rather than Find.
    GameObject* boss = nullptr;
    // Runs on without a break, so the last match would win; the scene has one Boss.
    for (auto& o : eng().objects())
        if (o && !o->isTemplate() && o->name() == "Boss") boss = o.get();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->activeSelf());
    EXPECT_EQ(boss->tag(), "Player");
    EXPECT_EQ(boss->layer(), 8);
    EXPECT_EQ(boss->transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_LT(
        engine::Quaternion::Angle(boss->transform().localRotation(), engine::Quaternion::Euler(0, 90, 0)),
        0.01f);
    EXPECT_EQ(boss->transform().localScale(), Vector3(2, 2, 2));
    auto* bh = boss->GetComponent<Holder>();
    EXPECT_EQ(bh->hp, 500);
    // The Marker entries pair up with the prefab's two in order: the first has no id and leaves 1,
    // the second turns 2 into 20. No third Marker is added.
    EXPECT_EQ(MarkerIds(boss), (std::vector<int>{1, 20}));
    EXPECT_EQ(bh->hand.get(), Child(boss, "Hand"));  // its own hand, not the first enemy's
    auto* added = boss->GetComponent<Everything>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->count, 3);
    EXPECT_EQ(added->obj.get(), Child(boss, "Hand"));
    ASSERT_NE(Child(boss, "Crown"), nullptr);
    EXPECT_EQ(MarkerIds(Child(boss, "Crown")), std::vector<int>{30});
    EXPECT_EQ(bh->awakeCalls, 0);  // inactive objects never wake

    // OnLoaded ran once per component, after the overrides.
    EXPECT_EQ(h->loadedCalls, 1);
    // Loading does not depend on being active: Boss has not woken and still got its OnLoaded.
    EXPECT_EQ(bh->loadedCalls, 1);
    EXPECT_EQ(added->loadedCalls, 1);

    // The template is untouched by the instances and never woke.
    GameObject* tpl = Resources::Load<GameObject>("Enemy").get();
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->isTemplate());
    EXPECT_EQ(tpl->GetComponent<Holder>()->hp, 50);
    EXPECT_EQ(tpl->GetComponent<Holder>()->awakeCalls, 0);
    // Crown was added to Boss alone, so the template still has just Hand.
    EXPECT_EQ(tpl->transform().childCount(), 1);
    EXPECT_EQ(MarkerIds(tpl), (std::vector<int>{1, 2}));
}

// Makes two copies so that a reference leaking from one to the other would show. A reference
// inside the copied tree must move to the copy's own object, and one that points out of the tree
// must stay.
TEST_F(Prefabs, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Start"));
    engine::Ref<GameObject> tpl = Resources::Load<GameObject>("Enemy");
    ASSERT_TRUE(tpl);
    GameObject* a = engine::Instantiate(*tpl);
    GameObject* b = engine::Instantiate(*tpl, Vector3(3, 0, 0), engine::Quaternion::identity());
    auto* ha = a->GetComponent<Holder>();
    auto* hb = b->GetComponent<Holder>();

    EXPECT_EQ(ha->hand.get(), Child(a, "Hand"));
    EXPECT_EQ(hb->hand.get(), Child(b, "Hand"));
    EXPECT_EQ(ha->handMarker.get(), Child(a, "Hand")->GetComponent<Marker>());
    EXPECT_EQ(tpl->GetComponent<Holder>()->hand.get(), Child(tpl.get(), "Hand"));
    // The reference to another prefab points out of the copied tree: kept as it is.
    EXPECT_EQ(ha->external, Resources::Load<GameObject>("Loot"));
    EXPECT_EQ(hb->external, ha->external);
    EXPECT_EQ(ha->awakeCalls, 1);
    EXPECT_EQ(ha->loadedCalls, 1);
    EXPECT_EQ(b->transform().position(), Vector3(3, 0, 0));

    // A frame is run after Destroy before the result is checked. The Ref to the dead object then
    // compares equal to nullptr, and b's hand is untouched because it is a different object.
    engine::Destroy(Child(a, "Hand"));
    Frames(1);
    EXPECT_EQ(ha->hand, nullptr);
    EXPECT_EQ(hb->hand.get(), Child(b, "Hand"));
}

TEST_F(Prefabs, InstantiateOfASceneObjectKeepsReferencesOutOfIt) {
    Scene("Yard", {{{"name", "Guard"},
                    {"components", {{{"type", "Holder"}, {"hand", "Hand"}, {"external", "/Tower"}}}},
                    {"children", {{{"name", "Hand"}}}}},
                   {{"name", "Tower"}}});
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Yard")) << Logged();
    // The source is a live scene object, not a template. Hand lies under Guard, so the copy gets
    // its own; Tower is a separate root, so the original and the copy share it.
    GameObject* copy = engine::Instantiate(*GameObject::Find("Guard"));
    auto* h = copy->GetComponent<Holder>();
    EXPECT_EQ(h->hand.get(), Child(copy, "Hand"));
    EXPECT_EQ(h->external.get(), GameObject::Find("Tower"));
}

TEST_F(Prefabs, TemplatesAreCachedAndOutliveScenes) {
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Start"));
    engine::Ref<GameObject> first = Resources::Load<GameObject>("Enemy");
    ASSERT_TRUE(first);
    EXPECT_EQ(GameObject::Find("Enemy"), nullptr);  // templates are never found
    EXPECT_EQ(Resources::Load<GameObject>("Enemy"), first);
    // Loads the scene again while the Ref is held: the Ref must still be set, and the cache must
    // return the same template, not a new one.
    ASSERT_TRUE(eng().LoadSceneNow("Start"));
    EXPECT_TRUE(first);
    EXPECT_EQ(Resources::Load<GameObject>("Enemy"), first);

    EXPECT_EQ(Resources::Load<GameObject>("Nobody"), nullptr);
    EXPECT_TRUE(log.Contains("prefab \"Nobody\" could not be loaded", engine::LogLevel::Warning));
}

TEST_F(Prefabs, PrefabLoadedByAFailedSceneStaysUsable) {
    // The template is made while the broken scene is built; removing that scene's objects must not take it.
    Scene("Broken", {{{"prefab", "Enemy"}}, {{"name", "X"}, {"components", {{{"type", "Nope"}}}}}});
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Start"));
    EXPECT_FALSE(eng().LoadSceneNow("Broken"));
    engine::Ref<GameObject> tpl = Resources::Load<GameObject>("Enemy");
    ASSERT_TRUE(tpl);
    // Reading a field as well as testing the Ref shows that the template still has its components
    // and their values.
    EXPECT_EQ(tpl->GetComponent<Holder>()->hp, 50);
}

TEST_F(Prefabs, NestedPrefabsAreCopiedWhole) {
    Prefab("Squad", {{"children",
                      {{{"prefab", "Enemy"}, {"name", "Left"}}, {{"prefab", "Enemy"}, {"name", "Right"}}}}});
    Scene("Camp", {{{"prefab", "Squad"}, {"position", {0, 0, 10}}}});
    LoadContentOk();
    ASSERT_TRUE(eng().LoadSceneNow("Camp")) << Logged();
    GameObject* left = GameObject::Find("/Squad/Left");
    GameObject* right = GameObject::Find("/Squad/Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Squad holds two objects called Hand, so each instance must resolve the name below itself.
    EXPECT_EQ(left->GetComponent<Holder>()->hand.get(), Child(left, "Hand"));
    EXPECT_EQ(right->GetComponent<Holder>()->hand.get(), Child(right, "Hand"));
    // Left has no position of its own, so its world position is that of Squad.
    EXPECT_EQ(left->transform().position(), Vector3(0, 0, 10));
}

}  // namespace
}  // namespace datatest
