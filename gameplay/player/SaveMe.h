// SaveMe: the revive popup of every level (on the level HUD), shown by the player 3.1 s after a death.
// "VideoBtn" plays a rewarded video of the engine vendor's network directly (not through the mediation); a
// video watched to the end revives the player (PlayerController::SaveMe: health 50, HUD back). A skipped or
// failed video changes nothing and the popup stays. "Close" gives up: "LevelFail".
//
// While the popup is open the level's fail countdowns and triggers hold (IsOpen): the player is deciding
// whether to come back, and the level must not end under the popup. A video result that arrives after the
// popup or the player is gone (the level was left) reaches nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/ui/ButtonActionTable.h"

#include <string>

namespace game {

class SaveMe : public engine::Behaviour {
    BT_OBJECT(SaveMe, engine::Behaviour)
public:
    static constexpr const char* kPlacement = "rewardedVideo";

    void ButtonActions(std::string ClickedBtn);
    static const engine::ButtonActionTable<SaveMe>& Actions();
    static void RegisterMethods(engine::MethodTable& m);

    // Whether a revive popup is open in the current level.
    static bool IsOpen();

    void OnEnable() override;
    void OnDisable() override;
    void OnVideoResult(engine::sdk::ShowResult result);

private:
    void OnVideoBtn();
    void OnClose();
};

}  // namespace game
