// DesktopAdBackend: the ad networks for a person at the desktop window. A load answers after a latency (unscaled
// seconds) and fills with a fill rate; a show covers the screen with a "video" overlay: the network's name, a
// countdown and a close button. The video counts as watched when the countdown reaches 0; closing it earlier
// is a close without reward.
//
// Settings: the "sdk" -> "ads" section of content/settings.json: "latencySeconds", "fillRate" (0..1),
// "videoSeconds", and per network ("networks" -> "Admob", "Vungle", ...) any of those three.
#pragma once

#include "engine/sdk/AdNetworks.h"

#include <random>

namespace engine::sdk {

class DesktopAdBackend : public AdBackend {
public:
    struct Tuning {
        float latencySeconds = 1.5f;
        float fillRate = 1.0f;
        float videoSeconds = 5.0f;
    };
    DesktopAdBackend();
    void Load(const std::string& network, std::function<void(bool filled)> done) override;
    void Show(const std::string& network, ShowEvents events) override;
    Tuning TuningOf(const std::string& network) const;

private:
    Tuning defaults_;
    std::map<std::string, Tuning> perNetwork_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace engine::sdk
