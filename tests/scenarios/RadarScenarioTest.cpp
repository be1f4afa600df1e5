// The radar of a level from its content: every tracked object has two markers and only one of them is drawn,
// a far one pinned to the radar's edge in its direction; a health box or key that is taken loses its markers at
// once; the HUD's "ShowTask" hides the radar behind the task popup and closing the popup brings it back.
#include "tests/scenarios/LevelPlay.h"

#include "engine/core/Time.h"
#include "engine/data/LayerMask.h"
#include "engine/ui/Button.h"
#include "gameplay/hud/Radar.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class Radar : public bt_test::LevelPlay {
protected:
    game::MapEnemyPos* Map() { return engine::FindObjectOfType<game::MapEnemyPos>(); }
    static bool Drawn(const engine::Ref<GameObject>& m) {
        return m && m->layer() == engine::LayerMask::NameToLayer("EnemyIcon");
    }
    int Index(const char* tracked) {
        GameObject* go = GameObject::Find(tracked);
        for (size_t i = 0; i < Map()->trackedObjects1.size(); ++i)
            if (Map()->trackedObjects1[i].get() == go) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Radar, OneMarkerOfEachTrackedObjectIsDrawnAndAFarOneSitsOnTheEdge) {
    Load("Level2");
    Step();
    game::MapEnemyPos* map = Map();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->radarObject1.size(), map->trackedObjects1.size());
    const Vector3 centre = map->transform().position();
    int far = 0;
    for (size_t i = 0; i < map->radarObject1.size(); ++i) {
        const auto& inRange = map->radarObject1[i];
        const auto& edge = map->borderobject1[i];
        ASSERT_TRUE(inRange && edge);
        EXPECT_NE(Drawn(inRange), Drawn(edge)) << "tracked object " << i;
        if (Vector3::Distance(inRange->transform().position(), centre) > map->SwitchDistance) {
            ++far;
            EXPECT_TRUE(Drawn(edge));
            EXPECT_NEAR(Vector3::Distance(edge->transform().position(), centre), map->SwitchDistance, 1e-3f);
            const Vector3 toMarker = (inRange->transform().position() - centre).normalized();
            const Vector3 toEdge = (edge->transform().position() - centre).normalized();
            EXPECT_GT(Vector3::Dot(toMarker, toEdge), 0.999f) << "the edge marker points elsewhere";
        }
    }
    EXPECT_GT(far, 0) << "the level's destination lies beyond the radar's range at the start";
}

TEST_F(Radar, ATakenHealthBoxLosesItsMarkersAtOnce) {
    Load("Level2");
    const int box = Index("/Pickups/HealthBox1");
    ASSERT_GE(box, 0);
    ASSERT_TRUE(Map()->radarObject1[box]);
    ASSERT_TRUE(WalkTo(GameObject::Find("/Pickups/HealthBox1")->transform().position(), 0.3f, 30));
    ASSERT_TRUE(PlayUntil([] { return engine::PlayerPrefs::GetInt("NoOfHealthBoxexCollected") == 1; }, 2));
    Frames(1);
    EXPECT_FALSE(Map()->radarObject1[box]);
    EXPECT_FALSE(Map()->borderobject1[box]);
}

TEST_F(Radar, TheTaskButtonHidesTheRadarUntilTheTaskPopupCloses) {
    Load("Level2");
    Step();  // the opening task popup closed
    ASSERT_TRUE(Active("/Canvas/HUD/RadarFrame"));
    GameObject::Find("/Canvas/HUD/ShowTask")->GetComponent<engine::Button>()->Press();
    Frames(1);
    EXPECT_TRUE(Active("/Canvas/TaskPopup"));
    EXPECT_FALSE(Active("/Canvas/HUD/RadarFrame"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Step();
    EXPECT_FALSE(Active("/Canvas/TaskPopup"));
    EXPECT_TRUE(Active("/Canvas/HUD/RadarFrame"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
