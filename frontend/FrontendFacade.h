// FrontendFacade: the platform-facade calls the screens make (games-service screens, sharing, rewarded-video
// preloading, the results screens' page events). The screens call it through `FrontendFacade::Get()`, which
// is a do-nothing stand-in until the service layer installs its facade with `Install`; so the screens work,
// and are tested, whether or not the service layer is there.
#pragma once

#include <memory>

namespace game {

// The share targets of the native share.
enum class ShareTarget { FACEBOOK = 0, TWITTER = 1, WHATSAPP = 2, INSTAGRAM = 3, COMMON = 4 };

class FrontendFacade {
  public:
    virtual ~FrontendFacade() = default;
    virtual void RequestRewardedVideoAd() {}
    virtual void ShowAcheivments() {}
    virtual void ShowLeaderboard() {}
    virtual void NativeShare(ShareTarget /*target*/) {}
    // Page events of the results screens (no advertisement is shown).
    virtual void ShowLevelCompletedInterstitialAd() {}
    virtual void ShowLevelFailedInterstitialAd() {}

    // The installed facade, or the do-nothing one.
    static FrontendFacade& Get();
    // Replaces the facade (null puts the do-nothing one back). Not thread-safe: main thread only.
    static void Install(std::unique_ptr<FrontendFacade> facade);
};

}  // namespace game
