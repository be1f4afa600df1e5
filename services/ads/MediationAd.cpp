/*
 * Runs the menu button through one static table, which serves both direct calls and the registered
 * method, so a further button needs a table entry and its method. A press asks PluginManager for a
 * video with the REWARD placement.
 */
#include "services/ads/MediationAd.h"

#include "engine/core/Debug.h"
#include "services/core/PluginManager.h"

namespace game {

const engine::ButtonActionTable<MediationAd>& MediationAd::Actions() {
    static const engine::ButtonActionTable<MediationAd> table{{"MediationAd", &MediationAd::OnMediationAd}};
    return table;
}

void MediationAd::ButtonActions(std::string ClickedBtn) { Actions().Run(*this, ClickedBtn); }

void MediationAd::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &MediationAd::ButtonActions);
}

void MediationAd::OnMediationAd() {
    engine::Debug::Log("ShowAd");
    if (PluginManager* pm = PluginManager::Instance.get()) pm->ShowRewardedVideoAd(RewardType_Kestrun::REWARD);
}

}  // namespace game
