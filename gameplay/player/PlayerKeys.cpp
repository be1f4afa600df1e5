/*
 * Describes the preference keys that a level's scripts share and builds the names of the
 * per-character item keys. One constant table carries both the documentation and the start values,
 * so a new row with a start value is listed and reset with no further code. The values themselves
 * live in PlayerPrefs; no copy is held here.
 */
#include "gameplay/player/PlayerKeys.h"

#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

namespace game {
namespace {

using K = PlayerKeys;
// An empty start is not the same as 0: LiftedTheObject, with 0, is overwritten at every player
// start, while CanLift, with kNoStart, keeps whatever was stored last.
constexpr std::optional<int> kNoStart = std::nullopt;

// Only `key` and `start` act on the game; the three texts are for whoever reads the table. Give a
// start value with care: the NoOfTime... rows count over many level loads, so a 0 there would wipe
// the count at each load.
const PlayerKeys::Row kRows[] = {
    {K::CanAttack, 0, "enemies (attack burst)", "player (attacks)",
     "1 while an enemy's attack burst runs; blocks punch, kick and super power"},
    {K::PlayerAttacking, 0, "player, every frame", "enemies",
     "1 while the player's animator (layer 0) is in any state other than \"Grounded\""},
    {K::LiftedTheObject, 0, "player (lift)", "HUD, enemies, follow camera", "1 while the player carries an object"},
    {K::CanLift, kNoStart, "lift checker, player", "player, HUD", "1 while a liftable object is within reach"},
    {K::TempForLiftingObj, kNoStart, "lift checker, HUD", "lift checker",
     "1 while the near-reach trigger touches something liftable"},
    {K::PunchValue, 0, "player (charging tick, super power)", "HUD", "super meter, 0 to 100 and above"},
    {K::HaveTheExplosion, 0, "player, car pusher, impact component", "impact component",
     "1 arms the explosion of the next impact of a thrown or struck object"},
    {K::CanShowkey, 0, "player, mission manager", "mission manager", "1 once the key has been taken"},
    {K::TempForKeyPopup, 0, "player, task popups", "player, task popups",
     "0 key not taken; 1 key taken (home help due); 2 that help has been closed"},
    {K::TempForSuperPowerPopup, 0, "task popups", "player",
     "1 once the popup announcing a full super meter has been closed in this level"},
    {K::NoOfHealthBoxexCollected, 0, "player", "mission manager", "health boxes taken in this level"},
    {K::NormalFall, kNoStart, "player (super power), enemies", "simpler enemies",
     "1 when a super power has run its course; enemies set it to 0 when they start"},
    {K::JumpHelp, kNoStart, "player, intro tutorial", "intro tutorial",
     "1 once the intro's drum obstacle has been touched"},
    {K::CallTargetLevel5, kNoStart, "player, road-block objective", "road-block objective",
     "1 once the \"Level5\" task zone has been entered"},
    {K::CanShowPause, kNoStart, "player, popups, results screens", "HUD",
     "1 when the back key may open the pause popup"},
    {K::NoOfTimeAssistant2LevelPlayed, kNoStart, "player", "assistant difficulty",
     "loads of \"AssistantLevel2\" in which the player died at least once"},
    {K::NoOfTimeAssistant3LevelPlayed, kNoStart, "player", "assistant difficulty",
     "loads of \"AssistantLevel3\" in which the player died at least once"},
    {K::NoOfTimeAssistant4LevelPlayed, kNoStart, "player", "assistant difficulty",
     "loads of \"AssistantLevel4\" in which the player died at least once"},
    {K::NoOfTimeBossLevelPlayed, kNoStart, "player", "assistant difficulty",
     "loads of \"BossLevel\" in which the player died at least once"},
    {K::CheckingForIntroPopup, kNoStart, "lift checker, HUD, intro tutorial", "same", "lift-tutorial steps"},
    {K::ShowingLiftIcon, kNoStart, "lift checker, HUD, intro tutorial", "same", "lift-tutorial steps"},
    {K::CountForCarsDamaged, kNoStart, "vehicle damage, mission manager", "mission manager",
     "cars wrecked in this level"},
};

}  // namespace

// The 1 stands in for an absent key only; a stored 0 comes back as 0.
int PlayerKeys::SelectedCharacter() { return engine::PlayerPrefs::GetInt(SelectedChar, 1); }

// These names are storage keys, so a changed pattern would lose touch with values already saved.
// `n` is not checked: 3 gives "IsPlayer3SelectedWeapon", and 0 or 12 would just name another key.
std::string PlayerKeys::IsPlayerSelectedWeapon(int n) { return fmt::format("IsPlayer{}SelectedWeapon", n); }
std::string PlayerKeys::SelectedWeaponNo(int n) { return fmt::format("Player{}SelectedWeaponNo", n); }
std::string PlayerKeys::SelectedHatNo(int n) { return fmt::format("Player{}SelectedHatNo", n); }
std::string PlayerKeys::SelectedGlassesNo(int n) { return fmt::format("Player{}SelectedGlassesNo", n); }
std::string PlayerKeys::SelectedMaskNo(int n) { return fmt::format("Player{}SelectedMaskNo", n); }

// A view of the static array, so it stays valid for the whole run and nothing is copied.
std::span<const PlayerKeys::Row> PlayerKeys::Table() { return kRows; }

// The test asks whether a start value is present, not whether it is nonzero, so a start of 0 is
// written. A call in the middle of a level would empty the super meter and forget a carried object
// or a taken key.
void PlayerKeys::WriteStartValues() {
    for (const Row& r : kRows)
        if (r.start) engine::PlayerPrefs::SetInt(r.key, *r.start);
}

}  // namespace game
