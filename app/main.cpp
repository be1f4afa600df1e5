// The brawltown executable: the engine's main loop with the game's components registered.
#include "engine/app/App.h"
#include "frontend/FrontendFacade.h"
#include "frontend/FrontendKeys.h"
#include "frontend/RegisterFrontend.h"
#include "gameplay/RegisterGame.h"
#include "services/RegisterServices.h"
#include "services/core/GameConstants_Kestrun.h"
#include "services/core/PluginManager.h"

#include <memory>
#include <string_view>
#include <string>
#include <vector>

namespace {

// The screens' platform calls go through the service layer's facade object: sharing, the rewarded-video
// preload and the results pages' page events. The games-service screens stay the front end's do-nothing
// defaults until the service layer builds them.
static_assert(static_cast<int>(game::ShareTarget::FACEBOOK) == static_cast<int>(game::NativeShare::FACEBOOK) &&
                  static_cast<int>(game::ShareTarget::COMMON) == static_cast<int>(game::NativeShare::COMMON),
              "the screens' share targets are the native bridge's");
static_assert(std::string_view(game::FrontendKeys::TotalScore) == game::GameConstants_Kestrun::TotalScore,
              "the coin video pays into the screens' coin balance");

class PluginFacade final : public game::FrontendFacade {
public:
    void NativeShare(game::ShareTarget target) override {
        if (game::PluginManager* plugins = game::PluginManager::Instance.get())
            plugins->NativeShare(static_cast<game::NativeShare>(static_cast<int>(target)));
    }
    void RequestRewardedVideoAd() override {
        if (game::PluginManager* plugins = game::PluginManager::Instance.get()) plugins->RequestRewardedVideoAd();
    }
    void ShowLevelCompletedInterstitialAd() override {
        if (game::PluginManager* plugins = game::PluginManager::Instance.get())
            plugins->ShowLevelCompletedInterstitialAd();
    }
    void ShowLevelFailedInterstitialAd() override {
        if (game::PluginManager* plugins = game::PluginManager::Instance.get())
            plugins->ShowLevelFailedInterstitialAd();
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::RunApp(args, [] {
        game::RegisterGame();
        game::RegisterFrontend();
        game::RegisterServices();
        game::FrontendFacade::Install(std::make_unique<PluginFacade>());
    });
}
