// PlayerKeys: the integer preference keys through which the player and the other scripts of a level (enemies,
// HUD, mission manager, task popups, tutorial) share in-level state, and the per-character item keys the
// customisation screen writes for the level to read.
//
// Every shared key is 0 or 1 unless its row says otherwise. A row with a start value is written by the player's
// start (PlayerController::Start) in every level load; rows without one are left as they are and belong to their
// writers. `Table()` is the one list of them all, so tools read the same rows the player resets. Game code names
// every key through this module, never as a raw string (a source scan in tests/gameplay checks it).
#pragma once

#include <optional>
#include <span>
#include <string>

namespace game {

struct PlayerKeys {
    struct Row {
        const char* key;
        std::optional<int> start;  // written by the player's start; empty: not reset by the player
        const char* writers;
        const char* readers;
        const char* meaning;
    };

    // Shared in-level keys.
    static constexpr const char* CanAttack = "CanAttack";
    static constexpr const char* PlayerAttacking = "PlayerAttacking";
    static constexpr const char* LiftedTheObject = "LiftedTheObject";
    static constexpr const char* CanLift = "CanLift";
    static constexpr const char* TempForLiftingObj = "TempForLiftingObj";
    static constexpr const char* PunchValue = "PunchValue";
    static constexpr const char* HaveTheExplosion = "HaveTheExplosion";
    static constexpr const char* CanShowkey = "CanShowkey";
    static constexpr const char* TempForKeyPopup = "TempForKeyPopup";
    static constexpr const char* TempForSuperPowerPopup = "TempForSuperPowerPopup";
    static constexpr const char* NoOfHealthBoxexCollected = "NoOfHealthBoxexCollected";
    static constexpr const char* NormalFall = "NormalFall";
    static constexpr const char* JumpHelp = "JumpHelp";
    static constexpr const char* CallTargetLevel5 = "CallTargetLevel5";
    static constexpr const char* CanShowPause = "CanShowPause";
    static constexpr const char* NoOfTimeAssistant2LevelPlayed = "NoOfTimeAssistant2LevelPlayed";
    static constexpr const char* NoOfTimeAssistant3LevelPlayed = "NoOfTimeAssistant3LevelPlayed";
    static constexpr const char* NoOfTimeAssistant4LevelPlayed = "NoOfTimeAssistant4LevelPlayed";
    static constexpr const char* NoOfTimeBossLevelPlayed = "NoOfTimeBossLevelPlayed";
    static constexpr const char* CheckingForIntroPopup = "CheckingForIntroPopup";
    static constexpr const char* ShowingLiftIcon = "ShowingLiftIcon";
    static constexpr const char* CountForCarsDamaged = "CountForCarsDamaged";

    // Keys of the HUD, the walker and the stick that the player does not reset.
    static constexpr const char* IsJump = "IsJump";
    static constexpr const char* LiftAch = "LiftAch";
    static constexpr const char* CanShowPunchHelp = "CanShowPunchHelp";
    static constexpr const char* FirstTimeClicked = "FirstTimeClicked";
    // The intro tutorial's camera-help step; stays 0 in this game.
    static constexpr const char* CanShowCamHelp = "CanShowCamHelp";

    // Keys of the level's missions and popups that the player does not reset.
    static constexpr const char* TempAd2 = "TempAd2";                  // 1 once the "Level3" task popup was closed
    static constexpr const char* TempForIngameAd = "TempForIngameAd";  // 1 shown, 2 closed
    static constexpr const char* CanAttackPlayer = "CanAttackPlayer";  // 1 once the road block is full
    static constexpr const char* ForPlayerHit = "ForPlayerHit";        // 1 once the road-block countdown runs

    // Written by the front end, read in the level.
    static constexpr const char* SelectedChar = "SelectedChar";
    static constexpr const char* SoundBool = "SoundBool";
    static constexpr const char* MusicBool = "MusicBool";
    // The frame rate the menu measured last (float), logged by the intro level.
    static constexpr const char* TotalFps = "TotalFps";

    // The selected character, "SelectedChar". A store that has never had a selection (the key is absent: a
    // level entered before the selection screen ever ran, as on a first run straight into a level) counts as
    // character 1; a stored value is returned as it is, and one outside 1..9 selects nobody.
    static int SelectedCharacter();

    // Character item keys, n the character 1..9.
    static std::string IsPlayerSelectedWeapon(int n);  // "IsPlayer<n>SelectedWeapon": 1 carries a weapon
    static std::string SelectedWeaponNo(int n);        // "Player<n>SelectedWeaponNo", 0 none
    static std::string SelectedHatNo(int n);           // "Player<n>SelectedHatNo"
    static std::string SelectedGlassesNo(int n);       // "Player<n>SelectedGlassesNo"
    static std::string SelectedMaskNo(int n);          // "Player<n>SelectedMaskNo"

    // Every shared in-level key, in the order of the design table.
    static std::span<const Row> Table();
    // Writes the start value of every row that has one.
    static void WriteStartValues();
};

}  // namespace game
