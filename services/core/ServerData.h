// The two server configuration documents, CommonData and BaseData, as records whose field names are the JSON
// keys. A key that is absent keeps the in-class default; enumerations travel as their integer values.
// ServerDataHandler reads them (ServerDataReader.h); the ad, rate, share, promo and cross-promotion code
// reads the loaded records through ServerDataHandler::Instance.
#pragma once

#include "engine/core/Reflect.h"

#include <string>
#include <vector>

namespace game {

// Ad sources of the configured lists; NONE, LOADING and NEWREQUEST are states the mediation keeps in the
// same type, never list entries.
enum class ADS { KESTRUN = 0, ENGINEADS = 1, ADMOB = 2, VUNGLE = 3, IRONSOURCE = 4, FACEBOOK = 5, APPLOVIN = 6,
                 NONE = 7, LOADING = 8, NEWREQUEST = 9 };
enum class ADSHOWINGTYPE { NORMAL = 0, ROTATIONAL = 1, BACKUP_ROTATIONAL = 2 };

struct Kestrun {
    std::string Landscape_Link, Portrait_Link, PackageName;
    void Reflect(engine::Reflector& r);
};

struct MenuAd {
    std::vector<std::string> excludeMenuAds;
    game::Kestrun KestrunAd;
    void Reflect(engine::Reflector& r);
};

struct Discount {
    bool isAvailable = false;
    std::string DisCountText;
    void Reflect(engine::Reflector& r);
};

struct ExitPage {
    std::string Landscape_Link, Portrait_Link;
    void Reflect(engine::Reflector& r);
};

struct MiniMoreGames {
    bool isEnabled = false;
    std::string folderLocation;
    std::vector<std::string> miniGamesPkg;
    int version = 0;
    void Reflect(engine::Reflector& r);
};

struct CommonData {
    game::MenuAd MenuAd;
    game::Discount Discount;
    game::ExitPage ExitPage;
    std::string MoreGames;
    game::MiniMoreGames MiniMoreGames;
    void Reflect(engine::Reflector& r);
};

struct Promo {
    bool isEnabled = false;
    int PromoCoins = 0;
    std::string PromoCode;
    void Reflect(engine::Reflector& r);
};

struct Share {
    std::string FacebookShare, WhatsAppShare, TwitterShare;
    void Reflect(engine::Reflector& r);
};

struct RatePopUp {
    bool isEnabled = false;
    std::vector<int> levelNumbers;
    std::string message;
    int Coins = 0;
    void Reflect(engine::Reflector& r);
};

struct SharePopUp {
    std::vector<int> levelNumbers;
    std::string message;
    int Coins = 0;
    void Reflect(engine::Reflector& r);
};

struct AdsDelay {
    float AdToAdDelay = 0, LevelCompletedDelay = 0, LevelFailedDelay = 0;
    void Reflect(engine::Reflector& r);
};

struct Version {
    std::string armv7, x86;
    void Reflect(engine::Reflector& r);
};

struct BaseData {
    ADSHOWINGTYPE InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
    ADSHOWINGTYPE RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
    int BackupRotationalInterstitialAdsCount = 0;
    int BackupRotationalRewardedAdsCount = 0;
    std::vector<ADS> MenuAds, VideoAds, RewardVideoAds, InterstitialAds;
    game::Promo Promo;
    game::Share Share;
    game::RatePopUp RatePopUp;
    game::SharePopUp SharePopUp;
    game::AdsDelay AdsDelay;
    bool isBannerAdAvailable = false;
    bool isMiniBannerAdAvailable = false;
    game::Version version;
    bool isalterAds = false;
    void Reflect(engine::Reflector& r);
};

// A coupon record the configuration layer declares; neither document carries it and nothing reads it.
struct WobblixCoupon {
    std::string coupon_code;
    int discount = 0;
    std::string expiry_date;
    void Reflect(engine::Reflector& r);
};

}  // namespace game

BT_ENUM_NAMES(game::ADS, {{"KESTRUN", 0}, {"ENGINEADS", 1}, {"ADMOB", 2}, {"VUNGLE", 3}, {"IRONSOURCE", 4},
                          {"FACEBOOK", 5}, {"APPLOVIN", 6}, {"NONE", 7}, {"LOADING", 8}, {"NEWREQUEST", 9}})
BT_ENUM_NAMES(game::ADSHOWINGTYPE, {{"NORMAL", 0}, {"ROTATIONAL", 1}, {"BACKUP_ROTATIONAL", 2}})
