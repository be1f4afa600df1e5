// GameConstants_Kestrun: the file path and the preference-key names the service layer shares.
#pragma once

#include <string>

namespace game {

struct GameConstants_Kestrun {
    // The persistent data path followed by "/GameData.dat" (from the current data path).
    static std::string LocalGameDataPath();
    static constexpr const char* MENUAD_DOWNLOADED = "last_download_time";
    static constexpr const char* PreviousAdPkg = "previous_pkg";
    static constexpr const char* KestrunAd = "kestrun_ad";
    static constexpr const char* INSTALLCOUNT_INCREASE = "CountIncreasedOnInstall";
    static constexpr const char* NOTIFICATION_IDS = "NotificationIds";
    static constexpr const char* LANGUAGE_INDEX = "LanguageIndex";
    // The front end's coin balance, which the coin video pays into (the same name as FrontendKeys::TotalScore).
    static constexpr const char* TotalScore = "TotalScore";
};

}  // namespace game
