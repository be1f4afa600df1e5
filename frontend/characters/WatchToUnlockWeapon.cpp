#include "frontend/characters/WatchToUnlockWeapon.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/data/Content.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/player/PlayerKeys.h"
#include "services/core/PluginManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

using engine::PlayerPrefs;

WatchToUnlockWeapon::ScreenHooks& WatchToUnlockWeapon::Hooks() {
    return engine::Engine::Get().State<ScreenHooks>();
}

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
    required_ = TotalViews;
    TotalViews = required_ - std::max(0, PlayerPrefs::GetInt(PlayerKeys::VideosWatchedFor(PlayerNum)));
    SetLabel();
}

void WatchToUnlockWeapon::SetLabel() {
    if (WatchText) WatchText->text = fmt::format("Watch {}\nvideos\nto unlock", std::max(0, TotalViews));
}

void WatchToUnlockWeapon::OnPointerDown(const engine::PointerEventData&) { Touch(); }

void WatchToUnlockWeapon::Touch() {
    PluginManager* pm = PluginManager::Instance.get();
    if (!pm) return;
    // The grant belongs to this character whatever the screen shows when the video ends.
    engine::Ref<WatchToUnlockWeapon> self(this);
    pm->ShowRewardedVideoAd(RewardType_Kestrun::unlock, [self, n = PlayerNum, required = required_] {
        if (self)
            self->CheckCount();
        else
            CountVideo(n, required);
    });
}

void WatchToUnlockWeapon::CheckCount() {
    TotalViews = CountVideo(PlayerNum, required_);
    SetLabel();
}

int WatchToUnlockWeapon::CountVideo(int playerNum, int required) {
    const std::string key = PlayerKeys::VideosWatchedFor(playerNum);
    const int watched = std::max(0, PlayerPrefs::GetInt(key)) + 1;
    PlayerPrefs::SetInt(key, watched);
    const int left = required - watched;
    PluginManager* pm = PluginManager::Instance.get();
    if (left <= 0) {
        PlayerPrefs::SetInt(PlayerKeys::PlayerBuyed(playerNum), 1);
        // The unlock must outlive a crash straight after the video.
        PlayerPrefs::Save();
        if (Hooks().checkLock) Hooks().checkLock();
        if (pm) pm->ShowToast("Succefully Unlocked New Player..");
    } else {
        PlayerPrefs::Save();
        if (pm) pm->ShowToast(fmt::format("Watch {} more videosto unlock", left));
    }
    return left;
}

void RegisterCharacterUnlock() { engine::Register<WatchToUnlockWeapon>(); }

}  // namespace game
