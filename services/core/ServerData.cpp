/*
 * Binds the configuration records to their JSON keys, one Reflect per record. The same calls serve
 * both directions: a reader fills the fields, and RecordJsonWriter writes them out. Nested records
 * are entered through their own Reflect, so a field left out here is neither loaded, written nor
 * checked for absence.
 */
#include "services/core/ServerData.h"

namespace game {

void Kestrun::Reflect(engine::Reflector& r) {
    r("Landscape_Link", Landscape_Link);
    r("Portrait_Link", Portrait_Link);
    r("PackageName", PackageName);
}

void MenuAd::Reflect(engine::Reflector& r) {
    r("excludeMenuAds", excludeMenuAds);
    r("KestrunAd", KestrunAd);
}

void Discount::Reflect(engine::Reflector& r) {
    // The quoted text is the document's key, so its odd capitals must stay even if the member is
    // renamed.
    r("isAvailable", isAvailable);
    r("DisCountText", DisCountText);
}

void ExitPage::Reflect(engine::Reflector& r) {
    r("Landscape_Link", Landscape_Link);
    r("Portrait_Link", Portrait_Link);
}

void MiniMoreGames::Reflect(engine::Reflector& r) {
    r("isEnabled", isEnabled);
    r("folderLocation", folderLocation);
    r("miniGamesPkg", miniGamesPkg);
    r("version", version);
}

// Inside this method MenuAd, Discount and the like name the members, which hide the record types
// of the same name.
void CommonData::Reflect(engine::Reflector& r) {
    r("MenuAd", MenuAd);
    r("Discount", Discount);
    r("ExitPage", ExitPage);
    r("MoreGames", MoreGames);
    r("MiniMoreGames", MiniMoreGames);
}

void Promo::Reflect(engine::Reflector& r) {
    r("isEnabled", isEnabled);
    r("PromoCoins", PromoCoins);
    r("PromoCode", PromoCode);
}

void Share::Reflect(engine::Reflector& r) {
    r("FacebookShare", FacebookShare);
    r("WhatsAppShare", WhatsAppShare);
    r("TwitterShare", TwitterShare);
}

void RatePopUp::Reflect(engine::Reflector& r) {
    r("isEnabled", isEnabled);
    r("levelNumbers", levelNumbers);
    r("message", message);
    r("Coins", Coins);
}

// Unlike RatePopUp this record has no isEnabled, so such a key in its object counts as unknown.
void SharePopUp::Reflect(engine::Reflector& r) {
    r("levelNumbers", levelNumbers);
    r("message", message);
    r("Coins", Coins);
}

void AdsDelay::Reflect(engine::Reflector& r) {
    r("AdToAdDelay", AdToAdDelay);
    r("LevelCompletedDelay", LevelCompletedDelay);
    r("LevelFailedDelay", LevelFailedDelay);
}

void Version::Reflect(engine::Reflector& r) {
    r("armv7", armv7);
    r("x86", x86);
}

void BaseData::Reflect(engine::Reflector& r) {
    // Without this key the type stays ROTATIONAL, written as 1, not the zero value NORMAL.
    r("InterstitialAdsShowingType", InterstitialAdsShowingType);
    r("RewardedAdsShowingType", RewardedAdsShowingType);
    r("BackupRotationalInterstitialAdsCount", BackupRotationalInterstitialAdsCount);
    r("BackupRotationalRewardedAdsCount", BackupRotationalRewardedAdsCount);
    // Order matters in this list: entry 0 picks the menu ad prepared at start-up.
    r("MenuAds", MenuAds);
    r("VideoAds", VideoAds);
    r("RewardVideoAds", RewardVideoAds);
    r("InterstitialAds", InterstitialAds);
    r("Promo", Promo);
    r("Share", Share);
    r("RatePopUp", RatePopUp);
    r("SharePopUp", SharePopUp);
    r("AdsDelay", AdsDelay);
    r("isBannerAdAvailable", isBannerAdAvailable);
    r("isMiniBannerAdAvailable", isMiniBannerAdAvailable);
    // A record with one text per architecture, whereas the version in MiniMoreGames is a plain
    // integer.
    r("version", version);
    r("isalterAds", isalterAds);
}

void WobblixCoupon::Reflect(engine::Reflector& r) {
    r("coupon_code", coupon_code);
    r("discount", discount);
    r("expiry_date", expiry_date);
}

}  // namespace game
