// The running game's shared state lives in its Engine: a new engine starts from the defaults, so no test
// resets statics by hand.
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/EngineFixture.h"

#include <memory>

namespace {

struct Counter {
    int kills = 0;
    engine::Ref<engine::GameObject> current;
};

struct Probe {
    static int destroyed;
    int value = 7;
    ~Probe() { ++destroyed; }
};
int Probe::destroyed = 0;

using EngineState = bt_test::EngineFixture;

TEST_F(EngineState, EachEngineStartsFromTheDefaultsAndDropsItsStateWithIt) {
    eng().State<Counter>().kills = 3;
    eng().State<Counter>().current = engine::GameObject::Create("Hero");
    eng().State<Probe>().value = 9;
    EXPECT_EQ(eng().State<Counter>().kills, 3);
    EXPECT_EQ(eng().State<Probe>().value, 9);

    Probe::destroyed = 0;
    engine_.reset();
    EXPECT_EQ(Probe::destroyed, 1);
    engine_ = std::make_unique<engine::Engine>();
    EXPECT_EQ(eng().State<Counter>().kills, 0);
    EXPECT_FALSE(eng().State<Counter>().current);
    EXPECT_EQ(eng().State<Probe>().value, 7);
}

TEST_F(EngineState, ThePreferenceStoreBelongsToItsEngine) {
    engine::PlayerPrefs::SetInt("TotalScore", 40);
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    // Nothing was saved: the new game's store is empty until it loads the file.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TotalScore"));
    engine::PlayerPrefs::Load();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TotalScore"));
}

}  // namespace
