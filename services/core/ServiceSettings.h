// ServiceSettings: the deployment settings of the service layer, from the "services" section of
// content/settings.json:
//
//   "services": { "baseUrl": "http://127.0.0.1:8080",      where relative service addresses point
//                 "probeUrl": "/probe.html",               the connectivity probe's page
//                 "timeUrl": "/time.php",                  the time server
//                 "storeWebPrefix": "https://...details?id=",  the store's public page of a package
//                 "requestTimeoutSeconds": 10,             limit of each start-up request
//                 "menuAdTimeoutSeconds": 20,              limit of the menu-ad preparation
//                 "interstitialTimeoutSeconds": 90,        limit of a shown menu interstitial
//                 "maxImageBytes": 4194304, "maxImagePixels": 4194304,   caps of downloaded images
//                 "defaultServerJson": { ... } }          values for CreateDefaultServerJSON
//
// The environment variable BRAWLTOWN_SERVICES_URL, when set to an http(s) address, replaces baseUrl (the
// development server picks a free port at each start). A relative address ("/time.php") is appended to the
// base; an absolute one is used as it is.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace game {

class ServiceSettings {
public:
    static std::string baseUrl();
    // An address from settings, scene data or the configuration, made absolute.
    static std::string Resolve(const std::string& urlOrPath);
    static std::string probeUrl();
    static std::string timeUrl();
    static std::string storeWebPrefix();
    static float requestTimeoutSeconds();
    static float menuAdTimeoutSeconds();
    static float interstitialTimeoutSeconds();
    static size_t maxImageBytes();
    static int maxImagePixels();
    // Tests: caps every time limit above at `seconds` (0 removes the cap), so failure paths run quickly.
    static void SetTimeLimitCap(float seconds);

    // The "defaultServerJson" object (empty object when absent).
    static nlohmann::json defaultServerJson();

private:
    static const nlohmann::json& Section();
};

}  // namespace game
