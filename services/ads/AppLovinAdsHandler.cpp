/*
 * Drives AppLovin rewarded videos through an SDK that answers with text events instead of
 * callbacks. Start configures the SDK with the key read in Awake, requests and shows set flags,
 * and onAppLovinEventReceived uses those flags to decide what an incoming event means. The preload
 * flag ties a load event to a pending request, and showing_ and rewarded_ tell a rewarded close
 * from an early one.
 */
#include "services/ads/AppLovinAdsHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AdNetworks.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/core/PluginManager.h"

namespace game {

namespace {
struct AppLovinState {
    engine::Ref<AppLovinAdsHandler> Instance;
};
engine::sdk::AppLovinSdk& Sdk() { return engine::sdk::AppLovinSdk::Get(); }
}  // namespace

engine::Ref<AppLovinAdsHandler>& AppLovinAdsHandler::Instance() {
    return engine::Engine::Get().State<AppLovinState>().Instance;
}

void AppLovinAdsHandler::RegisterMethods(engine::MethodTable& m) {
    m.Add("onAppLovinEventReceived", &AppLovinAdsHandler::onAppLovinEventReceived);
}

void AppLovinAdsHandler::Awake() {
    Instance() = this;
    Enter(ADS::APPLOVIN, this);
    SDK_KEY = AdNetworkSettings::Text("AppLovin", "SDK_KEY").value_or("");
}

void AppLovinAdsHandler::Start() {
    if (SDK_KEY.empty()) return;  // not configured: the SDK stays off
    Sdk().SetSdkKey(SDK_KEY);
    Sdk().InitializeSdk();
    Sdk().SetTestAdsEnabled("false");
    // Events are delivered by object name, so this text must match the name of the object that
    // carries the handler.
    Sdk().SetUnityAdListener("PluginManager");
}

void AppLovinAdsHandler::RequestRewardedVideo() {
    // Without a key Start leaves the SDK uninitialised, so the request is answered as failed here
    // instead of waiting for an event.
    if (!Sdk().initialized()) {
        ReportFailed(ADS::APPLOVIN, "AppLovin Rewarded Ad Failed");
        return;
    }
    if (Sdk().IsIncentReady()) {
        IsPreloadingRewardedVideo = false;
        ReportReady(ADS::APPLOVIN, "Applovin Rewarded Ad Loaded");
        return;
    }
    engine::Debug::Log("Applovin Rewarded Ad Loading");
    // Set before the load starts, because an answer that finds the flag clear is ignored.
    IsPreloadingRewardedVideo = true;
    Sdk().LoadIncent();
}

void AppLovinAdsHandler::ShowRewardedVideoAd() {
    showing_ = true;
    rewarded_ = false;
    Sdk().ShowRewardedInterstitial();
}

void AppLovinAdsHandler::onAppLovinEventReceived(std::string ev) {
    engine::Debug::Log("AppLovin Event:::::::::::::{}", ev);
    // The first answer clears the flag, so a repeated load event reports nothing.
    if (IsPreloadingRewardedVideo && (ev == "LOADEDREWARDED" || ev == "LOADFAILED")) {
        IsPreloadingRewardedVideo = false;
        if (ev == "LOADEDREWARDED")
            ReportReady(ADS::APPLOVIN, "Applovin Rewarded Ad Loaded");
        else
            ReportFailed(ADS::APPLOVIN, "AppLovin Rewarded Ad Failed");
    } else if (ev == "REWARDAPPROVED") {
        rewarded_ = true;
        ReportCompleted();
    } else if (ev == "HIDDENREWARDED" && showing_) {
        showing_ = false;
        // After REWARDAPPROVED, rewarded_ is true and the close stays silent; a close without it
        // reports an early end.
        if (!rewarded_) ReportClosedEarly();
    }
}

}  // namespace game
