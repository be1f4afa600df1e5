/*
 * Simulates ad networks on a desktop. Load draws at random whether a request fills and parks the
 * answer in a clock subsystem, while Show builds a full-screen overlay whose behaviour runs the
 * countdown and reports through the ShowEvents it was given. Both take their numbers from tunings
 * that the constructor reads once from the content settings, with per-network values layered over
 * the shared ones. During a show, rewardEarned runs only from the countdown and closed only from
 * the close button, so a reward is reported before the close.
 */
#include "engine/sdk/DesktopAds.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ContentSettings.h"
#include "engine/sdk/OverlayWidgets.h"
#include "engine/sdk/SdkLog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::sdk {

namespace {

// Load answers waiting for their latency (unscaled time, so a paused game still gets its ads).
class AdLoadClock : public Subsystem {
public:
    struct Pending {
        float at;
        std::function<void()> fn;
    };
    std::vector<Pending> pending;
    int order() const override { return -49; }
    void PollInput() override {
        if (pending.empty()) return;
        const float now = Time::unscaledTime();
        // Due entries are moved out before any callback runs, because a callback may call Load
        // again and that push_back would invalidate the iterator walking pending. A load queued
        // this way waits for a later poll, even with zero latency.
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->at <= now) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending& p : due) p.fn();
    }
};

// The full-screen "video": counts down, then offers the reward; the close button ends it either way.
class AdVideoOverlay : public Behaviour {
    BT_OBJECT(AdVideoOverlay, Behaviour)
public:
    std::string network;
    float startedAt = 0, endsAt = 0;
    bool rewarded = false;
    // No countdown value equals -1, so the first Update with time left writes the text.
    int shownSeconds = -1;
    Ref<Text> countdown;
    Ref<RectTransform> progress;  // the playing bar along the bottom, filled from the left
    AdBackend::ShowEvents events;

    void Update() override {
        const float now = Time::unscaledTime();
        const float left = endsAt - now;
        // With videoSeconds at 0 both times are equal and the bar is left alone, which avoids a
        // division by zero. Otherwise 2 s into a 5 s video gives an anchor of 0.4, so 40% of the
        // track is filled.
        if (progress && endsAt > startedAt)
            progress->SetAnchorMax({std::clamp((now - startedAt) / (endsAt - startedAt), 0.0f, 1.0f), 1});
        // The flag latches, so rewardEarned runs once although Update goes on until the player
        // closes the overlay.
        if (rewarded) return;
        if (left <= 0) {
            rewarded = true;
            if (countdown) countdown->text = "Reward earned - close the video";
            if (events.rewardEarned) events.rewardEarned();
            return;
        }
        // The text changes once a second, not every frame.
        const int seconds = static_cast<int>(std::ceil(left));
        // Rounding up makes 4.2 s left read as 5. The lowest number shown is 1, since zero or less
        // has already returned above.
        if (countdown && seconds != shownSeconds) {
            shownSeconds = seconds;
            countdown->text = "Reward in " + std::to_string(seconds) + " s";
        }
    }
    void CloseVideo() {
        // The callback and the flag are taken out first, because the object that owns them is
        // about to be destroyed. Clearing events leaves a repeated call with nothing to report.
        auto closed = std::move(events.closed);
        events = {};
        const bool r = rewarded;
        Destroy(&gameObject());
        if (closed) closed(r);
    }
};

// A malformed value is named (with where it sits) and the default kept, so a typo never stops the ads.
DesktopAdBackend::Tuning Read(const nlohmann::json& j, DesktopAdBackend::Tuning t, const std::string& where) {
    if (!j.is_object()) {
        Debug::LogWarning("{}: settings \"{}\" is not an object; ignored", kSdkLog, where);
        return t;
    }
    // The struct arrives holding the fallback values, so an absent key leaves its field as it was.
    // Numbers outside the range are clamped: a fillRate of 1.5 becomes 1.
    auto num = [&](const char* key, float& out, float lo, float hi) {
        if (!j.contains(key)) return;
        if (j[key].is_number())
            out = std::clamp(j[key].get<float>(), lo, hi);
        else
            Debug::LogWarning("{}: settings \"{}.{}\" is not a number; using {}", kSdkLog, where, key, out);
    };
    num("latencySeconds", t.latencySeconds, 0, 120);
    num("fillRate", t.fillRate, 0, 1);
    num("videoSeconds", t.videoSeconds, 0, 120);
    return t;
}

}  // namespace

DesktopAdBackend::DesktopAdBackend() {
    Register<AdVideoOverlay>();
    const nlohmann::json* sdk = ContentSettings::Current().Section("sdk");
    if (!sdk || !sdk->is_object() || !sdk->contains("ads")) return;
    const nlohmann::json& ads = (*sdk)["ads"];
    // The shared values must be read first, because each network starts from them. With
    // latencySeconds 3 here and a network that sets only fillRate 0.5, that network gets 3 s and
    // 0.5.
    defaults_ = Read(ads, defaults_, "sdk.ads");
    if (ads.is_object() && ads.contains("networks") && ads["networks"].is_object())
        for (const auto& [name, j] : ads["networks"].items())
            perNetwork_[name] = Read(j, defaults_, "sdk.ads.networks." + name);
}

DesktopAdBackend::Tuning DesktopAdBackend::TuningOf(const std::string& network) const {
    auto it = perNetwork_.find(network);
    return it != perNetwork_.end() ? it->second : defaults_;
}

void DesktopAdBackend::Load(const std::string& network, std::function<void(bool filled)> done) {
    const Tuning t = TuningOf(network);
    // The draw lies in [0, 1) and the comparison is strict, so a rate of 1 fills and a rate of 0
    // does not. The outcome is settled now, not when the answer is delivered.
    const bool filled = std::uniform_real_distribution<float>(0, 1)(random_) < t.fillRate;
    Debug::Log("{}: {} loading a video ({:.1f} s, {})", kSdkLog, network, t.latencySeconds,
               filled ? "fill" : "no fill");
    // The answer goes through the clock even at zero latency, so done runs from PollInput and not
    // inside Load.
    Engine::Get().GetOrAddSubsystem<AdLoadClock>().pending.push_back(
        {Time::unscaledTime() + t.latencySeconds, [done = std::move(done), filled] { done(filled); }});
}

void DesktopAdBackend::Show(const std::string& network, ShowEvents events) {
    Canvas& overlay = UiSystem::Get().overlay();
    RectTransform* screen = MakeRect(&overlay.transform(), "AdVideo", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    screen->gameObject().AddComponent<Image>()->color = {0.02f, 0.02f, 0.03f, 1};
    auto* video = screen->gameObject().AddComponent<AdVideoOverlay>();
    video->network = network;
    video->startedAt = Time::unscaledTime();
    video->endsAt = video->startedAt + TuningOf(network).videoSeconds;
    video->events = std::move(events);
    AddLabel(screen, "Title", network + " video ad", 48, {0, 90}, {1100, 70});
    video->countdown = AddLabel(screen, "Countdown", "", 34, {0, 0}, {1100, 70});
    RectTransform* track = MakeRect(&screen->transform(), "Track", {0, 0}, {1, 0}, {0, 40}, {-160, 12});
    track->gameObject().AddComponent<Image>()->color = {0.25f, 0.25f, 0.3f, 1};
    // Both horizontal anchors start at 0, which gives the bar no width. The overlay's Update then
    // moves only the right one.
    RectTransform* bar = MakeRect(&track->transform(), "Played", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    bar->SetPivot({0, 0.5f});
    bar->gameObject().AddComponent<Image>()->color = {0.95f, 0.75f, 0.2f, 1};
    video->progress = bar;
    RectTransform* close = MakeRect(&screen->transform(), "CloseAd", {1, 1}, {1, 1}, {-90, -60}, {140, 70});
    close->gameObject().AddComponent<Image>()->color = {0.85f, 0.2f, 0.15f, 1};
    auto* button = close->gameObject().AddComponent<Button>();
    AddLabel(close, "Label", "Close", 28, {0, 0}, {140, 70});
    // The click handler tests a Ref, so a click that comes after the overlay has gone does
    // nothing.
    Ref<AdVideoOverlay> ref(video);
    button->clicked.Add([ref] {
        if (ref) ref->CloseVideo();
    });
    Debug::Log("{}: {} showing a video", kSdkLog, network);
}

}  // namespace engine::sdk
