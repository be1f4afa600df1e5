// The story slideshow as shipped in "story": the eight pages in order on their timer, the fades between them,
// the continue button after the last page, and the ways out ("Skip", continue) through the loading screen.
#include "tests/frontend/ScreenFixture.h"

#include "engine/anim/Animator.h"
#include "frontend/screens/Loading.h"
#include "frontend/screens/StoryManager.h"

#include <array>

using engine::GameObject;

namespace {

class StoryScenario : public bt_test::ScreenFixture {
protected:
    void Open() {
        ASSERT_TRUE(eng().LoadSceneNow("story"));
        story = GameObject::Find("StoryManager")->GetComponent<game::StoryManager>();
        ASSERT_NE(story, nullptr);
    }
    std::array<engine::Ref<GameObject>, 8> Pages() const {
        return {story->Image1, story->Image2, story->Image3, story->Image4,
                story->Image5, story->Image6, story->Image7, story->Image8};
    }
    // The one page on screen, 0 when none or several are.
    int PageShown() const {
        int shown = 0;
        const auto pages = Pages();
        for (int k = 0; k < 8; ++k)
            if (Shown(pages[k])) {
                if (shown) return 0;
                shown = k + 1;
            }
        return shown;
    }
    int Fade() const { return story->BlackImage->GetComponent<engine::Animator>()->GetInteger("BlackImgFadeValue"); }
    // Runs on to `t` seconds after the scene opened, in frames of `dt`.
    void Until(float t, float dt = 0.05f) {
        while (now + 1e-4f < t) {
            Frames(1, dt);
            now += dt;
        }
    }
    game::StoryManager* story = nullptr;
    float now = 0;
};

TEST_F(StoryScenario, PagesPlayInOrderThenTheContinueButtonWaits) {
    StandIns({"Loading", "Menu"});
    Open();
    // Each page's time on screen, from the scene's start: a page with limit 7 stays 8.2 s, one with limit 12
    // 13.2 s (page 2 comes at 8.2 s, 3 at 21.4, 4 at 34.6, 5 at 47.8, 6 at 56.0, 7 at 69.2, 8 at 77.4). Each row
    // looks a little after a page came and a little before it goes (each switch waits for the next frame).
    struct Row {
        float at;
        int page;
        bool border;
        const char* caption;  // the caption on screen, if any
    };
    const Row rows[] = {
        {0.5f, 1, false, nullptr},         {6.9f, 1, false, nullptr},
        {8.6f, 2, true, "TextForImage2"},  {20.9f, 2, true, "TextForImage2"},
        {21.8f, 3, true, "TextForImage3"}, {34.1f, 3, true, "TextForImage3"},
        {35.0f, 4, true, "TextForImage4"}, {47.3f, 4, true, "TextForImage4"},
        {48.2f, 5, true, "TextForImage5"}, {55.5f, 5, true, "TextForImage5"},
        {56.4f, 6, true, "TextForImage6"}, {68.7f, 6, true, "TextForImage6"},
        {69.6f, 7, false, nullptr},        {76.9f, 7, false, nullptr},
        {78.2f, 8, true, "TextForImage8"}, {84.0f, 8, true, "TextForImage8"},
    };
    for (const Row& r : rows) {
        Until(r.at);
        EXPECT_EQ(PageShown(), r.page) << "at " << r.at;
        EXPECT_EQ(Shown(story->BorderImage), r.border) << "at " << r.at;
        for (auto* caption : {&story->TextForImage2, &story->TextForImage3, &story->TextForImage4,
                              &story->TextForImage5, &story->TextForImage6, &story->TextForImage8})
            EXPECT_EQ(Shown(*caption), r.caption && (*caption)->name() == r.caption)
                << (*caption)->name() << " at " << r.at;
        EXPECT_FALSE(Shown(story->ContinueBtn)) << "at " << r.at;
    }
    // The continue button 7 s after the last page, and the scene waits for it.
    Until(85.3f);
    EXPECT_TRUE(Shown(story->ContinueBtn));
    Until(120.0f);
    EXPECT_EQ(PageShown(), 8);
    EXPECT_EQ(Active(), "story");

    story->ContinueBtn->GetComponent<engine::Button>()->Press();
    Until(121.4f);
    EXPECT_EQ(Active(), "story");
    Until(121.6f);
    EXPECT_EQ(Active(), "Loading");
    EXPECT_EQ(game::Loading::LevelToLoad(), "Menu");
}

TEST_F(StoryScenario, EachSwitchFadesThroughBlack) {
    Open();
    constexpr float dt = 0.01f;
    Until(6.95f, dt);
    EXPECT_EQ(Fade(), 1);
    Until(7.1f, dt);  // page 1's eighth tick came at 7.02 s
    EXPECT_EQ(Fade(), 2);
    EXPECT_EQ(PageShown(), 1);
    Until(8.1f, dt);
    EXPECT_EQ(Fade(), 2);
    Until(8.18f, dt);  // clear again 1.1 s after the switch, the next page 0.1 s after that
    EXPECT_EQ(Fade(), 1);
    EXPECT_EQ(PageShown(), 1);
    Until(8.3f, dt);
    EXPECT_EQ(PageShown(), 2);
}

TEST_F(StoryScenario, SkipLeavesThroughTheLoadingScreenForTheMenu) {
    struct Case {
        std::initializer_list<const char*> standIns;  // empty: the game's own build list
        const char* opens;   // the scene opened 1.5 s after the press
        const char* handed;  // the destination handed to the loading screen
    };
    const Case cases[] = {
        {{}, "Loading", "Menu"},
        // Builds without the front end's screens (only the story and the stand-ins) still go on.
        {{"Menu"}, "Menu", "Menu"},
        {{"Level1"}, "Level1", "Level1"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (c.standIns.size() != 0) engine::SceneManager::SetBuildList({"story"});
        StandIns(c.standIns);
        Open();
        now = 0;
        Until(2.0f);
        Press("/Canvas/Skip");
        Until(3.45f);
        EXPECT_EQ(Active(), "story") << c.opens;
        Until(3.6f);
        EXPECT_EQ(Active(), c.opens);
        EXPECT_EQ(game::Loading::LevelToLoad(), c.handed) << c.opens;
    }
}

}  // namespace
