// The per-character facts of content/characters.json, as the level's scripts read them.
#include "gameplay/player/CharacterTable.h"
#include "tests/EngineFixture.h"

namespace {

using game::CharacterFacts;
using game::CharacterTable;
using Voice = CharacterFacts::Voice;
using AirCamera = CharacterFacts::AirCamera;

// Compares the shipped character table with a copy of its facts written out by hand, then points
// the engine at an empty folder to see how a lookup fails. Each Expected row is matched by number
// through CharacterTable::Find, so a changed fact in the content needs the same change in
// kShipped.
struct Expected {
    int number;
    Voice voice;
    bool jumpSound;
    AirCamera airCamera;
    bool anyWeaponFlagArms;
};

const Expected kShipped[] = {
    {1, Voice::Male, false, AirCamera::Orbit, true},    {2, Voice::Male, false, AirCamera::Follow, false},
    {3, Voice::Female, true, AirCamera::Orbit, false},  {4, Voice::Male, false, AirCamera::Orbit, false},
    {5, Voice::Robot, false, AirCamera::Orbit, false},  {6, Voice::Male, false, AirCamera::Follow, false},
    {7, Voice::Male, false, AirCamera::Follow, false},  {8, Voice::Robot, false, AirCamera::Follow, false},
    {9, Voice::Female, true, AirCamera::Follow, false},
};

using CharacterTableTest = bt_test::EngineFixture;

TEST_F(CharacterTableTest, TheShippedTableHasTheFactsOfEveryCharacter) {
    // Check returns its complaints; an empty result means it found none.
    EXPECT_TRUE(CharacterTable::Check().empty());
    for (const Expected& e : kShipped) {
        SCOPED_TRACE(e.number);
        const CharacterFacts* c = CharacterTable::Find(e.number);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->voice, e.voice);
        EXPECT_EQ(c->jumpSound, e.jumpSound);
        EXPECT_EQ(c->airCamera, e.airCamera);
        EXPECT_EQ(c->anyWeaponFlagArms, e.anyWeaponFlagArms);
    }
    // These lie just outside the numbers 1 to 9. Asking for them gives null and, as the count
    // below shows, logs no error.
    for (int nobody : {0, -1, 10}) EXPECT_EQ(CharacterTable::Find(nobody), nullptr) << nobody;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CharacterTableTest, AMissingTableIsAnErrorAndEveryCharacterIsNobody) {
    // Switched before this test's first lookup, so the table is sought in the empty folder.
    engine::Application::SetDataPath(dataDir);  // an empty folder
    EXPECT_EQ(CharacterTable::Find(1), nullptr);
    EXPECT_TRUE(log.Contains("characters.json", engine::LogLevel::Error));
    EXPECT_FALSE(CharacterTable::Check().empty());
}

}  // namespace
