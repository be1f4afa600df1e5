#include "services/RegisterServices.h"

#include "services/ads/KestrunAdHandler_Kestrun.h"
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
    // The menu-ad scene "BaseScene".
    engine::Register<MenuAdHandler_Kestrun>();
    engine::Register<MenuAdImage>();
}

}  // namespace game
