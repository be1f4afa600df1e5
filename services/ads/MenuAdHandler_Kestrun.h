// MenuAdHandler_Kestrun: the menu-ad scene "BaseScene". It shows at most one menu ad per run (the house ad
// or the AdMob interstitial, in the order of BaseData's MenuAds), loads the game data and opens the facade's
// NextScene. Every path ends in exactly one LoadGameScene: no network, a skipped or excluded ad, the end of
// the list, the house ad closed (or resumed from after its store page), the house ad not shown (no image of
// the configured package, or that game is installed already), the interstitial closed, or the interstitial
// not closing within interstitialTimeoutSeconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "services/ads/MenuAdImage.h"

#include <memory>

namespace game {

class MenuAdHandler_Kestrun : public engine::Behaviour {
    BT_OBJECT(MenuAdHandler_Kestrun, engine::Behaviour)
public:
    static engine::InstanceRef<MenuAdHandler_Kestrun> Instance;
    static bool isAdLoaded;

    int PresentAdIndex = 0;
    int TotalAdsCount = 0;
    engine::Ref<engine::GameObject> MenuAd;
    engine::Ref<MenuAdImage> menuAd;
    std::shared_ptr<engine::Texture2D> menuAdTexture;

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;
    void OnApplicationPause(bool paused) override;
    static void RegisterMethods(engine::MethodTable& m);

    void LoadMenuAd();
    void LoadAd(int AdIndex);
    engine::Routine LoadKestrunAd();
    void GooglePlayGamesMainThread();
    void Close();
    void OnAdClick();
    void DisableMenuAd();
    void LoadGameScene();

private:
    void LoadGameDataAndGoOn();
    engine::Routine InterstitialWatchdog();
    bool sceneLoaded_ = false;
};

}  // namespace game
