// AdNetworkSettings: the app ids, keys and placements of the six ad networks, from the "services" ->
// "adNetworks" section of content/settings.json:
//
//   "adNetworks": { "EngineAds":   { "AdID": "...", "testMode": false },
//                   "Admob":       { "InterstitialAdID": "...", "rewardedVideoAdID": "..." },
//                   "Vungle":      { "appID": "...", "RewardedVideoPlacementID": "...",
//                                    "SkippableAdPlacementID": "..." },
//                   "IronSource":  { "App_ID": "..." },
//                   "FacebookAds": { "rewarded_placement_id": "..." },
//                   "AppLovin":    { "SDK_KEY": "..." } }
//
// The values are the build's own and are not kept in code or in scenes. They are never written to the log: a
// missing or malformed entry is reported by its path only, and the network it belongs to stays off (its
// requests count as failed, so the mediation moves on to the next network).
#pragma once

#include <optional>
#include <string>

namespace game {

class AdNetworkSettings {
public:
    // The text at "services.adNetworks.<network>.<field>"; nullopt (with one error line naming the path) when
    // the entry is absent, empty or not text.
    static std::optional<std::string> Text(const char* network, const char* field);
    // A switch at the same place; `fallback` (with a warning) when absent or not a boolean.
    static bool Flag(const char* network, const char* field, bool fallback);
};

}  // namespace game
