// Character selection and customisation driven by their buttons (and, for the item tiles, by pointer touches
// at the tiles' place on screen): browsing, buying with coins, selecting, and buying, wearing and taking off
// items per character.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "frontend/characters/CharSelection.h"
#include "tests/scenarios/FrontendRig.h"

using engine::PlayerPrefs;

namespace {

// Both steps of a test run through the stored preferences: ownership flags and the selected number
// are written first, then the scene is opened and its buttons pressed. The screen takes its
// starting character from "SelectedChar", so a value stored after opening would not choose the
// stand it starts on.
class CharacterSelection : public bt_test::FrontendScenario {
  protected:
    // All nine flags are set before the ones in `notOwned` are cleared, so the exceptions have to
    // come second or they would be overwritten. OpenOwning(5, {5}) leaves characters 1 to 4 and 6
    // to 9 owned and 5 for sale.
    void OpenOwning(int selected, std::initializer_list<int> notOwned = {}) {
        for (int n = 1; n <= 9; ++n) PlayerPrefs::SetInt(fmt::format("Player{}Buyed", n), 1);
        for (int n : notOwned) PlayerPrefs::SetInt(fmt::format("Player{}Buyed", n), 0);
        SetKey("SelectedChar", selected);
        ASSERT_TRUE(Open("CharSel"));
    }
    // Dereferences the instance unchecked, so it may be called once "CharSel" is open and no
    // earlier.
    static game::CharSelection& Screen() { return *game::CharSelection::Instance(); }
    static std::string Price(int n) { return TextAt(fmt::format("/Canvas/Prices/Price{}", n)); }
};

TEST_F(CharacterSelection, OpensOnTheStoredCharacterAndTheCameraGlidesToItsStand) {
    OpenOwning(4);
    // Has to come before the first Screen() call, which would dereference a null instance.
    ASSERT_TRUE(game::CharSelection::Instance());
    EXPECT_EQ(Screen().CurrentCount, 4);
    EXPECT_EQ(Price(4), "Available");
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(Shown(fmt::format("/Canvas/Prices/Price{}", n)), n == 4) << n;
    EXPECT_TRUE(Shown("/Canvas/Select"));
    EXPECT_TRUE(Shown("/Canvas/Customize"));
    EXPECT_FALSE(Shown("/Canvas/Buy"));
    // Every character is owned here, so no video button shows; the buying test sees the one for
    // character 5 while that one is still locked.
    for (int n = 3; n <= 9; ++n) EXPECT_FALSE(Shown(fmt::format("/Canvas/Videos/VideoBtnForChar{}", n)));
    // The glide takes time, so the position is compared after three seconds and with a tolerance
    // of 0.05 units rather than for equality.
    Seconds(3.0f);
    const engine::Vector3 cam = Find("/Main Camera")->transform().position();
    const engine::Vector3 stand = Find("/Stands/Char4MovePos")->transform().position();
    EXPECT_LT((cam - stand).magnitude(), 0.05f);
}

TEST_F(CharacterSelection, NextAndPrevWrapAroundWithTheCameraSound) {
    OpenOwning(9);
    // Drops the sounds made while opening, so the counts below belong to the three presses alone.
    Audio().Clear();
    Press("/Canvas/Next");
    EXPECT_EQ(Screen().CurrentCount, 1);
    Press("/Canvas/Prev");
    EXPECT_EQ(Screen().CurrentCount, 9);
    Press("/Canvas/Prev");
    EXPECT_EQ(Screen().CurrentCount, 8);
    // One camera sound for each press, 9 to 1, 1 to 9 and 9 to 8, in place of the usual button
    // click.
    EXPECT_EQ(Played("CharSelCamMove"), 3u);
    EXPECT_EQ(Played("Click"), 0u);
}

TEST_F(CharacterSelection, BuyingWithEnoughCoinsOwnsTheCharacterAndWithTooFewOnlyClicks) {
    // Stored before the screen opens; 80,000 less the price of 75,000 leaves the 5,000 checked
    // after the purchase.
    SetKey("TotalScore", 80000);
    OpenOwning(5, {5});
    EXPECT_TRUE(Shown("/Canvas/Buy"));
    EXPECT_FALSE(Shown("/Canvas/Select"));
    EXPECT_TRUE(Shown("/Canvas/Videos/VideoBtnForChar5"));
    EXPECT_EQ(Price(5), "75,000 COINS");
    Audio().Clear();
    Press("/Canvas/Buy");
    EXPECT_EQ(Key("TotalScore"), 5000);
    EXPECT_EQ(Key("Player5Buyed"), 1);
    EXPECT_TRUE(Shown("/Canvas/NewFighter"));
    EXPECT_EQ(Played("Click"), 1u);
    // Coins and flag are stored during the press itself, while the coin label is read one frame
    // later.
    Frames(1);
    EXPECT_EQ(TextAt("/Canvas/Coins/Amount"), "5000");
    // The price label lags behind the purchase: the character is already owned, yet the old price
    // stays until the check about 1.55 s later finds "Available" and the Select button.
    EXPECT_EQ(Price(5), "75,000 COINS");
    Seconds(1.55f);
    EXPECT_EQ(Price(5), "Available");
    EXPECT_TRUE(Shown("/Canvas/Select"));
    EXPECT_FALSE(Shown("/Canvas/Buy"));

    // Character 6 costs 100,000: with 5,000 only the click.
    Press("/Canvas/Next");
    // OpenOwning marked character 6 as owned, so the flag is withdrawn while the screen is open.
    // CheckLock() then makes the screen read it again; without that call it would still treat the
    // character as owned.
    SetKey("Player6Buyed", 0);
    Screen().CheckLock();
    Frames(1);
    Audio().Clear();
    Press("/Canvas/Buy");
    EXPECT_EQ(Key("TotalScore"), 5000);
    EXPECT_EQ(Key("Player6Buyed"), 0);
    EXPECT_EQ(Played("Click"), 1u);
}

TEST_F(CharacterSelection, SecondCharacterIsOfferedByAShareThatChangesNothing) {
    OpenOwning(2, {2});
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/FbShare"));
    EXPECT_FALSE(Shown("/Canvas/Select"));
    EXPECT_FALSE(Shown("/Canvas/Buy"));
    Press("/Canvas/FbShare");
    // The press reaches the native share call once, and the flag below stays 0: sharing does not
    // unlock the character.
    EXPECT_EQ(calls["NativeShare0"], 1);
    EXPECT_EQ(Key("Player2Buyed"), 0);
}

TEST_F(CharacterSelection, SelectAndCustomizeStoreTheShownCharacter) {
    struct Case {
        const char* button;
        const char* opens;
    };
    for (const Case& c : {Case{"Select", "LevelSelectionNew"}, Case{"Customize", "CharSetUp"}}) {
        SCOPED_TRACE(c.button);
        // Sets the stored number back to 3 on each pass. The first pass leaves 4 behind, and
        // without the reset the second would browse on to 5.
        OpenOwning(3);
        Press("/Canvas/Next");
        Press(fmt::format("/Canvas/{}", c.button));
        Frames(1);
        // Opened on 3 and moved on by one, so a 4 here shows that the button stores the character
        // on view and not the one that was stored at opening.
        EXPECT_EQ(Key("SelectedChar"), 4);
        EXPECT_EQ(Scene(), c.opens);
    }
}

TEST_F(CharacterSelection, AStoredCharacterOutOfRangeIsClampedAndTheBackKeyOpensTheMenu) {
    OpenOwning(42);
    // 42 lies above the last character, 9, and is brought down to it.
    EXPECT_EQ(Screen().CurrentCount, 9);
    BackKey();
    EXPECT_EQ(Scene(), "Menu");
    // The menu opens this screen by its other name.
    EXPECT_TRUE(engine::SceneManager::LoadScene("charSel"));
    // Gives the requested load a frame to take effect; the scene then reports its listed name
    // "CharSel", although it was asked for as "charSel".
    Frames(1);
    EXPECT_EQ(Scene(), "CharSel");
}

// ---- customisation

class Customisation : public bt_test::FrontendScenario {
  protected:
    // Character and coins are stored before the scene opens. Tests that need owned or worn items
    // store those keys before calling this, so that the models are dressed from them at the start.
    void OpenFor(int n, int coins) {
        SetKey("SelectedChar", n);
        SetKey("TotalScore", coins);
        ASSERT_TRUE(Open("CharSetUp"));
    }
    // Touches (pointer down and up) the item tile at `path` where it is on screen.
    void Touch(const std::string& path) {
        // Reads the position at the moment of the call, so a panel that is still moving would be
        // touched in the wrong place. The tests wait 0.4 s after pressing a tab for this reason.
        engine::GameObject* tile = Find(path);
        ASSERT_NE(tile, nullptr) << path;
        TapAt(tile->transform().position());
    }
    // `item` is a path below the torso: Worn(3, "Head/Face/Hat2") looks for
    // /Models/Player3/Model/Body/Torso/Head/Face/Hat2.
    static bool Worn(int n, const char* item) {
        return Shown(fmt::format("/Models/Player{}/Model/Body/Torso/{}", n, item));
    }
    // Lets a test compare the controller's name before and after a weapon is put on; a model
    // without a controller gives an empty name.
    static std::string Controller(int n) {
        auto* a = Find(fmt::format("/Models/Player{}/Model", n))->GetComponent<engine::Animator>();
        return a->runtimeAnimatorController() ? a->runtimeAnimatorController()->name() : "";
    }
};

TEST_F(Customisation, BuyingAnItemWearsItPaysAndEarnsTheBadgeOnce) {
    OpenFor(3, 10000);
    EXPECT_TRUE(Shown("/Models/Player3/Model"));
    EXPECT_FALSE(Shown("/Models/Player1/Model"));
    Press("/Canvas/Hats");
    Seconds(0.4f);
    Audio().Clear();
    Touch("/Panels/HatsPanel/Hats2");
    // Owning and wearing are stored apart: a flag for each item, "Player3Hats2", and one number
    // for each kind, "Player3SelectedHatNo".
    EXPECT_EQ(Key("Player3Hats2"), 1);
    EXPECT_EQ(Key("Player3SelectedHatNo"), 2);
    // The hat costs 2,500, so 10,000 becomes 7,500, and Hats5 below brings it to 5,000.
    EXPECT_EQ(Key("TotalScore"), 7500);
    EXPECT_EQ(TextAt("/Canvas/Coins/Amount"), "7500");
    EXPECT_FALSE(Shown("/Panels/HatsPanel/Hats2/Price"));
    EXPECT_TRUE(Shown("/Panels/HatsPanel/Hats1/Price"));
    EXPECT_TRUE(Worn(3, "Head/Face/Hat2"));
    EXPECT_EQ(Played("Click"), 1u);
    // The key is set with the purchase, but the achievements call is counted only after the wait
    // that follows.
    EXPECT_EQ(Key("CustomizeAchievement"), 1);
    Seconds(1.05f);
    EXPECT_EQ(calls["ShowAcheivments"], 1);

    // A second purchase earns no second badge; the new hat replaces the old one.
    Touch("/Panels/HatsPanel/Hats5");
    EXPECT_EQ(Key("TotalScore"), 5000);
    EXPECT_TRUE(Worn(3, "Head/Face/Hat5"));
    EXPECT_FALSE(Worn(3, "Head/Face/Hat2"));
    // Waits longer than the first badge needed, so a second one would have arrived by now.
    Seconds(1.1f);
    EXPECT_EQ(calls["ShowAcheivments"], 1);
}

TEST_F(Customisation, AnItemThePlayerCannotPayForLeavesTheWornItemOn) {
    // Hat 4 is both owned and worn before the screen opens. The 2,000 coins are below the 2,500
    // that a hat costs, so touching Hats2 must change neither coins, ownership nor the worn
    // number.
    SetKey("Player3Hats4", 1);
    SetKey("Player3SelectedHatNo", 4);
    OpenFor(3, 2000);
    EXPECT_TRUE(Worn(3, "Head/Face/Hat4"));
    Press("/Canvas/Hats");
    Seconds(0.4f);
    Touch("/Panels/HatsPanel/Hats2");
    EXPECT_EQ(Key("Player3Hats2"), 0);
    EXPECT_EQ(Key("Player3SelectedHatNo"), 4);
    EXPECT_EQ(Key("TotalScore"), 2000);
    EXPECT_TRUE(Worn(3, "Head/Face/Hat4"));
}

TEST_F(Customisation, AnOwnedWeaponIsPutOnForFreeAndNoneTakesEverythingOff) {
    SetKey("Player6Weapon3", 1);
    SetKey("Player6SunGlass1", 1);
    SetKey("Player6SelectedGlassesNo", 1);
    OpenFor(6, 100);
    EXPECT_TRUE(Worn(6, "Head/Face/SunGlass1"));
    // Taken before the weapon goes on: wearing one switches to the controller of the same name
    // with "Weapon" added, and taking it off must bring this one back.
    const std::string plain = Controller(6);
    Touch("/Panels/WeaponsPanel/Weapons3");  // the weapons tab is open first
    EXPECT_EQ(Key("Player6SelectedWeaponNo"), 3);
    EXPECT_EQ(Key("IsPlayer6SelectedWeapon"), 1);
    EXPECT_EQ(Key("TotalScore"), 100);
    EXPECT_TRUE(Worn(6, "ArmR/GripR/Weapon3"));
    EXPECT_EQ(Controller(6), plain + "Weapon");

    SetKey("Player2SelectedHatNo", 3);  // another character's items stay as they are
    Press("/Canvas/None");
    // All four worn numbers and the weapon flag go to 0, while the ownership flag checked after
    // the loop stays 1, so the weapon can be put on again without paying.
    for (const char* k : {"Player6SelectedWeaponNo", "Player6SelectedHatNo", "Player6SelectedGlassesNo",
                          "Player6SelectedMaskNo", "IsPlayer6SelectedWeapon"})
        EXPECT_EQ(Key(k), 0) << k;
    EXPECT_EQ(Key("Player6Weapon3"), 1);
    EXPECT_EQ(Key("Player2SelectedHatNo"), 3);
    EXPECT_FALSE(Worn(6, "ArmR/GripR/Weapon3"));
    EXPECT_FALSE(Worn(6, "Head/Face/SunGlass1"));
    EXPECT_EQ(Controller(6), plain);
}

TEST_F(Customisation, ATileOnAHiddenTabDoesNothingAndTheTabsMoveThePanels) {
    OpenFor(1, 10000);
    EXPECT_FALSE(Shown("/Panels/HatsPanel"));
    // Remembered while the weapons panel is still in place, since switching tabs moves the panels.
    const engine::Vector3 weapon4 = Find("/Panels/WeaponsPanel/Weapons4")->transform().position();
    Press("/Canvas/Masks");
    Seconds(0.4f);
    EXPECT_TRUE(Shown("/Panels/MasksPanel"));
    EXPECT_FALSE(Shown("/Panels/WeaponsPanel"));
    EXPECT_NEAR(Find("/Panels/MasksPanel")->transform().position().z, 0, 1e-3f);
    // The masks tab has three tiles; where the fourth weapon was there is only the hidden weapons tab.
    Audio().Clear();
    // Taps the remembered spot directly; Touch() would ask the hidden tile for its present
    // position instead.
    TapAt(weapon4);
    EXPECT_EQ(Key("Player1Weapon4"), 0);
    EXPECT_EQ(Key("TotalScore"), 10000);
    EXPECT_EQ(Played("Click"), 0u);
    Touch("/Panels/MasksPanel/Masks1");
    EXPECT_EQ(Key("Player1Mask1"), 1);
    EXPECT_EQ(Key("TotalScore"), 7500);
}

TEST_F(Customisation, StoredItemNumbersAndCharacterOutOfRangeAreSafe) {
    // The keys belong to character 9 because the stored 77 is clamped to it. Hat 40 is even marked
    // as owned, so its number alone has to keep it from being used, and -3 covers the lower side.
    SetKey("Player9SelectedHatNo", 40);
    SetKey("Player9Hats40", 1);
    SetKey("Player9SelectedWeaponNo", -3);
    OpenFor(77, 0);  // clamped to character 9
    EXPECT_TRUE(Shown("/Models/Player9/Model"));
    // Runs the screen on for two frames with these numbers; still being in the same scene is the
    // result looked for.
    Frames(2);
    EXPECT_EQ(Scene(), "CharSetUp");
}

TEST_F(Customisation, BackContinueAndTheBackKey) {
    struct Case {
        const char* button;
        const char* opens;
    };
    // A case with an empty button name stands for the back key, which has to lead to the same
    // scene as the Back button.
    for (const Case& c :
         {Case{"Back", "CharSel"}, Case{"Continue", "LevelSelectionNew"}, Case{"", "CharSel"}}) {
        SCOPED_TRACE(c.button);
        OpenFor(2, 0);
        if (*c.button)
            Press(fmt::format("/Canvas/{}", c.button));
        else
            BackKey();
        Frames(1);
        EXPECT_EQ(Scene(), c.opens);
    }
}

}  // namespace
