// The first-run road through the screens built here, on a fresh data folder: the story, the opening dialogue
// and the intro level. The front end's own screens are stood in for: where the road reaches the loading
// screen, the test opens what was handed to it, as the loading screen does; at the menu it opens the dialogue,
// as the menu's "Play" does while the intro level has not been won.
#include "tests/frontend/ScreenFixture.h"

#include "engine/ui/Button.h"
#include "frontend/screens/AllPopUps.h"
#include "frontend/screens/Loading.h"
#include "gameplay/hud/IntroHelpManager.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class FirstRunRoad : public bt_test::ScreenFixture {
protected:
    // The loading screen's part: open the scene handed to it.
    void PassTheLoadingScreen() {
        ASSERT_EQ(Active(), "Loading");
        ASSERT_TRUE(eng().LoadSceneNow(game::Loading::LevelToLoad()));
    }
};

TEST_F(FirstRunRoad, StoryThenTheOpeningDialogueThenTheIntroLevel) {
    StandIns({"Loading", "Menu"});
    PlayerPrefs::SetInt("IsIntroDone", 0);  // the splash's first-run default
    ASSERT_TRUE(eng().LoadSceneNow("story"));
    Seconds(3);
    Press("/Canvas/Skip");
    Seconds(1.6f);
    ASSERT_NO_FATAL_FAILURE(PassTheLoadingScreen());
    EXPECT_EQ(Active(), "Menu");

    ASSERT_TRUE(eng().LoadSceneNow("AllPopUpScene"));
    auto* popups = GameObject::Find("AllPopUps")->GetComponent<game::AllPopUps>();
    for (int i = 0; i < 60 * 12 && !Shown(popups->BossContinueBtn1); ++i) Frames(1);
    ASSERT_TRUE(Shown(popups->BossContinueBtn1));
    EXPECT_FALSE(Shown(popups->FirstAssistantPopup1));
    popups->BossContinueBtn1->GetComponent<engine::Button>()->Press();
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(PassTheLoadingScreen());
    EXPECT_EQ(Active(), "IntroLevel");
    EXPECT_EQ(PlayerPrefs::GetInt("IsIntroDone"), 0);

    Frames(2);
    auto* help = GameObject::Find("IntroHelp")->GetComponent<game::IntroHelpManager>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(Shown(help->BlackImg));
    EXPECT_TRUE(Shown(help->MoveImg));
    EXPECT_FALSE(Shown(help->PunchBtn));
}

}  // namespace
