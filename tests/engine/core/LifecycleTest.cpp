// Lifecycle order, activation, destroy and Ref semantics the game's scripts depend on.
#include "tests/EngineFixture.h"

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Log shared by the Probe components of a test. Entries read "label.Callback", and their order is
// what the tests compare, so the position of each push_back matters.
std::vector<std::string> g_events;

// Logs its lifecycle callbacks under the current label. Update only counts, so running frames adds
// no entries and g_events.back() stays meaningful.
class Probe : public Behaviour {
    BT_OBJECT(Probe, Behaviour)
public:
    std::string label = "probe";
    // A Ref rather than a plain pointer: it reads as null once the target is destroyed, and
    // Reflect can hand it to Instantiate for remapping.
    Ref<GameObject> activateInAwake;
    bool disableInAwake = false;
    int updates = 0;

    // The entry is pushed before the nested activation, so whatever the target logs lands after
    // this object's own Awake and before its OnEnable.
    void Awake() override {
        g_events.push_back(label + ".Awake");
        if (activateInAwake) activateInAwake->SetActive(true);
        if (disableInAwake) SetEnabled(false);
    }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
    // The clone test relies on these two entries: a field has to be listed here for its value to
    // be expected in a copy. The base class adds its own fields first.
    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r("label", label);
        r("activateInAwake", activateInAwake);
    }
};

// The label is set only after AddComponent returns. On an active object outside a scene build,
// Awake and OnEnable have run by then and were logged as "probe". Inside a scene builder, or on an
// inactive object, waking comes later and uses the given label.
Probe* AddProbe(GameObject* go, std::string label) {
    auto* p = go->AddComponent<Probe>();
    p->label = std::move(label);
    return p;
}

class LifecycleTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The log is a global that outlives the fixture, so entries of an earlier test would
        // otherwise shift the positions compared here.
        g_events.clear();
    }
};

}  // namespace

TEST_F(LifecycleTest, SceneWakesEveryObjectBeforeAnyStartAndUpdatesInCreationOrder) {
    // B is a child of A and is created before C, so the expected order a, b, c has a child in the
    // middle.
    SceneManager::RegisterScene("Order", [] {
        auto* a = GameObject::Create("A");
        AddProbe(a, "a");
        auto* b = GameObject::Create("B", &a->transform());
        AddProbe(b, "b");
        auto* c = GameObject::Create("C");
        AddProbe(c, "c");
    });
    ASSERT_TRUE(eng().LoadSceneNow("Order"));
    // Nothing starts during the load itself.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                                                  "c.OnEnable"}));
    Frames(1);
    // The load left six entries, Awake and OnEnable for each of three probes, so everything from
    // index 6 on was added by the one frame.
    EXPECT_EQ(std::vector<std::string>(g_events.begin() + 6, g_events.end()),
              (std::vector<std::string>{"a.Start", "b.Start", "c.Start"}));
}

TEST_F(LifecycleTest, ActivationInsideAnotherAwakeWakesTheTargetBeforeSetActiveReturns) {
    SceneManager::RegisterScene("Nested", [] {
        auto* hidden = GameObject::Create("Hidden");
        AddProbe(hidden, "hidden");
        // Switched off while the scene is still being built, before anything wakes. The probe on
        // it therefore stays silent until A's Awake turns it on.
        hidden->SetActive(false);
        auto* a = GameObject::Create("A");
        AddProbe(a, "a")->activateInAwake = hidden;
    });
    ASSERT_TRUE(eng().LoadSceneNow("Nested"));
    // a.Awake is logged first, then its SetActive call runs both callbacks of the hidden probe
    // before returning. Only after that does a get its own OnEnable.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "hidden.Awake", "hidden.OnEnable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsNeverWakeAndDisabledBeforeStartStartsWhenEnabled) {
    auto* sleeper = GameObject::Create("Sleeper");
    // Deactivated before the probe is added, so AddComponent has no active object to wake it on.
    sleeper->SetActive(false);
    AddProbe(sleeper, "s");
    auto* go = GameObject::Create("G");
    auto* p = go->AddComponent<Probe>();  // woken at once: the object is active
    p->label = "p";
    // Awake and OnEnable have already run, but no frame has passed, so Start is still due.
    // Disabling now must hold it back through the next three frames.
    p->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(p->updates, 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "probe.Start"), 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "s.Awake"), 0);
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "p.Start"), 1);
    // Start and the first Update fall in the same frame: one frame after enabling, the count is
    // already 1.
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationDoesNotWakeAgain) {
    auto* go = GameObject::Create("G");
    // With the parent off from the beginning, the child's probe first wakes at SetActive(true)
    // below. By then its label is "c", so the counts at the end see every callback.
    go->SetActive(false);
    auto* child = GameObject::Create("Child", &go->transform());
    auto* p = AddProbe(child, "c");
    go->SetActive(true);
    Frames(1);
    go->SetActive(false);
    // activeInHierarchy depends on the ancestors too, while activeSelf is the child's own flag,
    // which switching off the parent leaves alone.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    int before = p->updates;
    Frames(2);
    EXPECT_EQ(p->updates, before);
    go->SetActive(true);
    EXPECT_EQ(GameObject::Find("Child"), child);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "c.Awake"), 1);
    // One OnEnable for each of the two activations, whereas Awake and Start happen once in the
    // life of the component.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "c.OnEnable"), 2);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "c.Start"), 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoNull) {
    auto* go = GameObject::Create("Doomed");
    auto* child = GameObject::Create("Kid", &go->transform());
    AddProbe(child, "k");
    Ref<GameObject> ref(go);
    // Points at a component of the child, not at the destroyed object itself, to show that
    // destroying a parent clears references into its whole subtree.
    Ref<Probe> probe(child->GetComponent<Probe>());
    Destroy(go);
    EXPECT_TRUE(ref);  // still readable this frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_EQ(g_events.back(), "k.OnDestroy");
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsScaledTime) {
    Ref<GameObject> ref(GameObject::Create("Later"));
    Destroy(ref.get(), 1.0f);
    // 0.9 of the 1.0 second has passed. The five seconds at time scale zero add nothing, and the
    // last 0.2 brings the scaled total to about 1.1, past the delay.
    Seconds(0.9f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ParentingKeepsTheWorldPose) {
    auto* parent = GameObject::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* child = GameObject::Create("C");
    child->transform().SetPosition({10, 0, 5});
    // The world offset from the parent is (0, 0, 5). Undoing the parent's 90 degree yaw turns that
    // into the local position (-5, 0, 0), which leaves the world position unchanged.
    child->transform().SetParent(&parent->transform());
    EXPECT_NEAR(child->transform().position().z, 5, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().x, -5, 1e-4);  // +Z of the world is -X of a parent turned right
    // Only the position changes and the yaw stays, so the local (-5, 0, 0) turns back into a world
    // offset of (0, 0, 5), now measured from the origin.
    parent->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().position().z, 5, 1e-4);
}

TEST_F(LifecycleTest, FindAndFindWithTagSeeActiveObjectsOnly) {
    auto* a = GameObject::Create("Canvas");
    auto* hud = GameObject::Create("HUD", &a->transform());
    hud->SetTag("Player");
    // A path finds the child with or without the leading slash.
    EXPECT_EQ(GameObject::Find("/Canvas/HUD"), hud);
    EXPECT_EQ(GameObject::Find("Canvas/HUD"), hud);
    EXPECT_EQ(GameObject::FindWithTag("Player"), hud);
    hud->SetActive(false);
    EXPECT_EQ(GameObject::Find("HUD"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(a->transform().Find("HUD"), &hud->transform());  // transform.Find sees inactive children
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
    auto* outside = GameObject::Create("Outside");
    auto* root = GameObject::Create("Root");
    auto* hand = GameObject::Create("Hand", &root->transform());
    auto* p = AddProbe(root, "orig");
    p->activateInAwake = hand;  // internal
    auto* q = AddProbe(hand, "hand");
    q->activateInAwake = outside;  // external
    // The originals have already woken. Clearing here leaves only what the copy logs.
    g_events.clear();
    GameObject* copy = Instantiate(*root, Vector3{1, 2, 3}, Quaternion::identity());
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->label, "orig");
    // The reference pointed at the original's Hand, inside the copied tree, so the copy must point
    // at its own Hand. The reference to Outside, checked next, leaves the tree and stays as it
    // was.
    EXPECT_EQ(cp->activateInAwake.get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().GetComponent<Probe>()->activateInAwake.get(), outside);
    // The originals woke before they had their labels, so this entry is the copy's. It also shows
    // that the fields are copied before Awake runs.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "orig.Awake"), 1);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneLoads) {
    SceneManager::RegisterScene("One", [] { GameObject::Create("InOne"); });
    SceneManager::RegisterScene("Two", [] { GameObject::Create("InTwo"); });
    ASSERT_TRUE(eng().LoadSceneNow("One"));
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // Held as a Ref so that the check after the load reads null, not a dangling pointer, if the
    // object was destroyed with its scene.
    Ref<GameObject> k(keeper);
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_NE(GameObject::Find("InOne"), nullptr);  // takes effect at the end of the frame
    Frames(1);
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_TRUE(k);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
}
