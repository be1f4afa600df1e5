// GetComponent and friends find components through the type records (ObjectCast); the answers must be those
// of a C++ down-cast for every kind of class: one with its own record, a subclass without one, and an
// interface that is no engine object.
#include "tests/EngineFixture.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Hurtable {
public:
    virtual ~Hurtable() = default;
    virtual int hurt() const = 0;
};

class LookupBase : public Behaviour {
    BT_OBJECT(LookupBase, Behaviour)
};
class LookupDerived : public LookupBase, public Hurtable {
    BT_OBJECT(LookupDerived, LookupBase)
public:
    int hurt() const override { return 3; }
};
// No record of its own: it reports LookupBase's, so a look-up by its own class must not trust the records.
class LookupUnrecorded : public LookupBase {};
class LookupOther : public Behaviour {
    BT_OBJECT(LookupOther, Behaviour)
};

class ComponentLookupTest : public bt_test::EngineFixture {};

TEST_F(ComponentLookupTest, LookUpsAgreeWithCppCasts) {
    GameObject* go = GameObject::Create("Holder");
    auto* derived = go->AddComponent<LookupDerived>();
    auto* unrecorded = go->AddComponent<LookupUnrecorded>();
    auto* other = go->AddComponent<LookupOther>();

    EXPECT_EQ(go->GetComponent<LookupBase>(), derived) << "the first component that is a LookupBase";
    EXPECT_EQ(go->GetComponent<LookupDerived>(), derived);
    EXPECT_EQ(go->GetComponent<LookupUnrecorded>(), unrecorded) << "not the LookupDerived before it";
    EXPECT_EQ(go->GetComponent<LookupOther>(), other);
    EXPECT_EQ(go->GetComponent<Behaviour>(), derived);
    EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
    ASSERT_NE(go->GetComponent<Hurtable>(), nullptr);
    EXPECT_EQ(go->GetComponent<Hurtable>()->hurt(), 3) << "an interface is found through the C++ cast";
    EXPECT_EQ(go->GetComponents<LookupBase>().size(), 2u);
    EXPECT_EQ(go->GetComponents<LookupUnrecorded>().size(), 1u);

    // Every component against every class: the record answer is the dynamic_cast answer.
    for (auto& c : go->components()) {
        SCOPED_TRACE(c->GetType().name);
        Component* p = c.get();
        EXPECT_EQ(ObjectCast<LookupBase>(p), dynamic_cast<LookupBase*>(p));
        EXPECT_EQ(ObjectCast<LookupDerived>(p), dynamic_cast<LookupDerived*>(p));
        EXPECT_EQ(ObjectCast<LookupUnrecorded>(p), dynamic_cast<LookupUnrecorded*>(p));
        EXPECT_EQ(ObjectCast<LookupOther>(p), dynamic_cast<LookupOther*>(p));
        EXPECT_EQ(ObjectCast<Transform>(p), dynamic_cast<Transform*>(p));
        EXPECT_EQ(ObjectCast<Hurtable>(p), dynamic_cast<Hurtable*>(p));
    }
    EXPECT_EQ(ObjectCast<LookupBase>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
