/*
 * Turns finished rewarded videos into a stored count per character and, at the required number,
 * into ownership. Start splits the value set on the button into the total and the remainder, and
 * Touch starts a video. Its callback reaches CountVideo through CheckCount, which also refreshes
 * the label, or directly when the component is gone. Start has to run before Touch, because it
 * fills the total that the callback carries.
 */
#include "frontend/characters/WatchToUnlockWeapon.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frontend/FrontendKeys.h"
#include "frontend/characters/CharSelection.h"
#include "services/core/PluginManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

using engine::PlayerPrefs;

void WatchToUnlockWeapon::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("TotalViews", TotalViews);
    r("PlayerNum", PlayerNum);
    r("WatchText", WatchText);
}

void WatchToUnlockWeapon::RegisterMethods(engine::MethodTable& m) {
    m.Add("Touch", &WatchToUnlockWeapon::Touch);
    m.Add("CheckCount", &WatchToUnlockWeapon::CheckCount);
}

void WatchToUnlockWeapon::Start() {
    // The total is kept before TotalViews is overwritten with the remainder: 3 on the button and 1
    // stored give required_ 3 and TotalViews 2.
    required_ = TotalViews;
    TotalViews = required_ - std::max(0, PlayerPrefs::GetInt(FrontendKeys::UnlockVideosWatched(PlayerNum)));
    SetLabel();
}

void WatchToUnlockWeapon::SetLabel() {
    if (WatchText) WatchText->text = fmt::format("Watch {}\nvideos\nto unlock", std::max(0, TotalViews));
}

void WatchToUnlockWeapon::Touch() {
    PluginManager* pm = PluginManager::Instance.get();
    if (!pm || !ValidCharacter()) return;
    // The grant belongs to this character whatever the screen shows when the video ends.
    engine::Ref<WatchToUnlockWeapon> self(this);
    // The number and the total are copied into the callback, so counting needs nothing from the
    // component once it is destroyed.
    pm->ShowRewardedVideoAd(RewardType_Kestrun::unlock, [self, n = PlayerNum, required = required_] {
        if (self)
            self->CheckCount();
        else
            CountVideo(n, required);
    });
}

bool WatchToUnlockWeapon::ValidCharacter() const {
    if (PlayerNum >= 1 && PlayerNum <= FrontendKeys::kCharacters) return true;
    engine::Debug::LogError("WatchToUnlockWeapon on \"{}\": PlayerNum {} is not a character (1..{}); it does nothing",
                            gameObject().name(), PlayerNum, FrontendKeys::kCharacters);
    return false;
}

void WatchToUnlockWeapon::CheckCount() {
    if (!ValidCharacter()) return;
    TotalViews = CountVideo(PlayerNum, required_);
    SetLabel();
}

int WatchToUnlockWeapon::CountVideo(int playerNum, int required) {
    const std::string key = FrontendKeys::UnlockVideosWatched(playerNum);
    // A negative stored count is taken as 0. With 2 stored and 3 required, watched becomes 3, left
    // becomes 0 and the unlock branch runs.
    const int watched = std::max(0, PlayerPrefs::GetInt(key)) + 1;
    PlayerPrefs::SetInt(key, watched);
    const int left = required - watched;
    PluginManager* pm = PluginManager::Instance.get();
    if (left <= 0) {
        PlayerPrefs::SetInt(FrontendKeys::PlayerBuyed(playerNum), 1);
        // The unlock must outlive a crash straight after the video.
        PlayerPrefs::Save();
        // The ownership key is already written here, so a screen that is still open redraws from
        // the new state.
        if (CharSelection* screen = CharSelection::Instance().get()) screen->CheckLock();
        if (pm) pm->ShowToast("Succefully Unlocked New Player..");
    } else {
        PlayerPrefs::Save();
        if (pm) pm->ShowToast(fmt::format("Watch {} more videosto unlock", left));
    }
    return left;
}

}  // namespace game
