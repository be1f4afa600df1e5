// Application and Screen services. On the desktop, OpenURL is recorded and logged (never run through a shell),
// the persistent data path is --data-dir or $XDG_DATA_HOME/brawltown, and reachability is a setting tests can
// change.
#pragma once

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class SystemLanguage { English, French, German, Spanish, Italian, Portuguese, Russian, Arabic, Hindi,
                            Chinese, Japanese, Korean, Turkish, Indonesian, Unknown };

class Application {
public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The content folder (scenes, prefabs, animators, text, audio, settings.json).
    static const std::string& dataPath();
    static void SetDataPath(std::string path);

    static std::string version;
    static std::string identifier;
    static std::string productName;
    static std::string deviceModel;
    static SystemLanguage systemLanguage;
    static NetworkReachability internetReachability;
    static int targetFrameRate;  // -1: the platform default (vsync at the window)
    static bool isHeadless;
    static bool isFocused;

    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // Sends OnApplicationPause(paused) to every live component (the window losing or regaining focus).
    static void SetPaused(bool paused);

    static Event<bool>& focusChanged();
    static Event<>& quitting();
};

class Screen {
public:
    static int width;
    static int height;
    static bool fullScreen;
    // Seconds of inactivity before the screen dims; NeverSleep keeps it awake.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout;
};

}  // namespace engine
