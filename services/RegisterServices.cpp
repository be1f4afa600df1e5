#include "services/RegisterServices.h"

#include "services/ads/AdmobHandler_Kestrun.h"
#include "services/ads/AppLovinAdsHandler.h"
#include "services/ads/BridgeManager_Kestrun.h"
#include "services/ads/EngineAdsHandler_Kestrun.h"
#include "services/ads/FacebookAdsHandler.h"
#include "services/ads/IronSourceHandler.h"
#include "services/ads/KestrunAdHandler_Kestrun.h"
#include "services/ads/MediationAd.h"
#include "services/ads/VungleAdHandler_Kestrun.h"
#include "services/ads/MenuAdHandler_Kestrun.h"
#include "services/ads/MenuAdImage.h"
#include "services/core/InternetHandler.h"
#include "services/core/MainThread.h"
#include "services/core/PluginManager.h"
#include "services/core/ServerDataHandler.h"
#include "services/data/GameDataHandler.h"
#include "services/native/KestrunLibHandler_Kestrun.h"

namespace game {

void RegisterServices() {
    // The persistent object "PluginManager" of the start scene: facade, probe, dispatcher, configuration,
    // native bridge, game data and the house-ad step.
    engine::Register<PluginManager>();
    engine::Register<InternetHandler>();
    engine::Register<MainThread>();
    engine::Register<ServerDataHandler>();
    engine::Register<KestrunLibHandler_Kestrun>();
    engine::Register<BackKeyOwner>();
    engine::Register<GameDataHandler>();
    engine::Register<KestrunAdHandler_Kestrun>();
    // The ad networks and the reward grant, on the same persistent object.
    engine::Register<BridgeManager_Kestrun>();
    engine::Register<EngineAdsHandler_Kestrun>();
    engine::Register<AdmobHandler_Kestrun>();
    engine::Register<VungleAdHandler_Kestrun>();
    engine::Register<IronSourceHandler>();
    engine::Register<FacebookAdsHandler>();
    engine::Register<AppLovinAdsHandler>();
    // The coin video button of the menu.
    engine::Register<MediationAd>();
    // The menu-ad scene "BaseScene".
    engine::Register<MenuAdHandler_Kestrun>();
    engine::Register<MenuAdImage>();
}

}  // namespace game
