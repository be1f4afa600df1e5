/*
 * Runs the popup's two buttons and keeps the count behind IsOpen. Clicks go through one action
 * table to a handler; a finished video ends in PlayerController::SaveMe, a close in a scene
 * change.
 */
#include "gameplay/player/SaveMe.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "gameplay/player/PlayerController.h"
#include "services/core/PluginManager.h"

namespace game {

namespace {
// A count rather than a flag: if two popups overlap, closing one goes from 2 to 1 and IsOpen stays
// true.
struct SaveMeState {
    int open = 0;
};
int& OpenCount() { return engine::Engine::Get().State<SaveMeState>().open; }
}  // namespace

// The same table runs clicks and registers the methods, so a new button needs one entry here.
const engine::ButtonActionTable<SaveMe>& SaveMe::Actions() {
    static const engine::ButtonActionTable<SaveMe> table{
        {"VideoBtn", &SaveMe::OnVideoBtn},
        {"Close", &SaveMe::OnClose},
    };
    return table;
}

void SaveMe::ButtonActions(std::string ClickedBtn) { Actions().Run(*this, ClickedBtn); }

void SaveMe::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &SaveMe::ButtonActions);
}

bool SaveMe::IsOpen() { return OpenCount() > 0; }

void SaveMe::OnEnable() { ++OpenCount(); }
void SaveMe::OnDisable() {
    // Keeps the count from going below 0; at -1 the next popup would only bring it to 0 and IsOpen
    // would deny it.
    if (OpenCount() > 0) --OpenCount();
}

void SaveMe::OnVideoBtn() {
    engine::Debug::Log("WatchVideo");
    auto& ads = engine::sdk::EngineAdsSdk::Get();
    if (!ads.IsReady(kPlacement)) {
        if (PluginManager* pm = PluginManager::Instance.get()) pm->ShowToast("Video is getting ready, please wait");
        return;
    }
    // The vendor's network reports on the main thread (AdNetworks.h), so the result is handled as it comes.
    engine::Ref<SaveMe> self(this);
    ads.Show(kPlacement, [self](engine::sdk::ShowResult result) {
        if (self) self->OnVideoResult(result);
    });
}

void SaveMe::OnVideoResult(engine::sdk::ShowResult result) {
    engine::Debug::Log("{}", engine::sdk::ShowResultName(result));
    if (result != engine::sdk::ShowResult::Finished) return;
    if (PlayerController* player = PlayerController::Instance().get()) player->SaveMe();
}

void SaveMe::OnClose() {
    engine::Debug::Log("Close");
    engine::SceneManager::LoadScene("LevelFail");
}

}  // namespace game
