// FrontendKeys: the preference keys the screens around the levels own (progress, coins, characters, items,
// settings switches) and the ranges their stored values are clamped to before use. The in-level keys and the
// equipped-item keys the level reads live in gameplay/player/PlayerKeys.h.
//
// Stored values come from a file the player can edit (or an older build), so every index read from here is
// clamped before it picks a list element or a table row.
#pragma once

#include <string>

namespace game {

struct FrontendKeys {
    // Settings switches (1 on, 0 off); every sound of the game obeys them.
    static constexpr const char* SoundBool = "SoundBool";
    static constexpr const char* MusicBool = "MusicBool";

    // Progress.
    static constexpr const char* TotalScore = "TotalScore";    // the one coin balance
    static constexpr const char* IsIntroDone = "IsIntroDone";  // 0 intro not won, 1 won, 2 chapter 1 told
    static constexpr const char* UnLockedLevels = "UnLockedLevels";  // highest open slot, 1..25
    static constexpr const char* ClickedLevel = "ClickedLevel";      // the slot chosen / played, 1..25
    static constexpr const char* SecondAsstdone = "secondAsstdone";  // dialogue gates of slots 6, 11, 16, 21
    static constexpr const char* ThirdAsstdone = "ThirdAsstdone";
    static constexpr const char* FourthAsstdone = "FourthAsstdone";
    static constexpr const char* BossAsst = "BossAsst";
    static constexpr const char* TempAd1 = "TempAd1";  // envelope help dismissed
    static constexpr const char* TempAd2 = "TempAd2";  // the third level's one-time task popup closed
    static constexpr const char* TempForEnveHelp = "TempForEnveHelp";
    static constexpr const char* CanShowPause = "CanShowPause";
    static constexpr const char* LevelUpCount = "LevelUpCount";
    static constexpr const char* TotalFps = "TotalFps";  // float
    static constexpr const char* PlayingForFirstTime = "PlayingForFirstTime";

    // Characters and items.
    static constexpr const char* SelectedChar = "SelectedChar";
    static constexpr const char* CustomizeAchievement = "CustomizeAchievement";

    static constexpr int kSlots = 25;
    static constexpr int kCharacters = 9;
    static constexpr int kFirstSlot = 1;

    // "Player<n>Buyed": 1 when character n is owned.
    static const std::string& PlayerBuyed(int n);
    // "Player<n>UnlockVideosWatched": the rewarded videos watched towards unlocking character n.
    static std::string UnlockVideosWatched(int n);
    // Set once a slot's first-clear reward has been paid, so a slot that stays the newest open one (slot 25
    // once every slot is open) pays it once; later wins of it pay the replay reward.
    static std::string FirstClearPaid(int slot);

    // Reads an integer key and clamps it to lo..hi.
    static int GetClamped(const char* key, int lo, int hi, int defaultValue);
    // "UnLockedLevels" / "ClickedLevel" clamped to 1..25, "SelectedChar" to 1..9 (1 when absent).
    static int UnlockedLevels();
    static int Clicked();
    static int Selected();
};

}  // namespace game
