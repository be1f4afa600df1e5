/*
 * Holds the process-wide application and screen settings as statics, and passes quit and pause
 * requests on to the components. Both requests update their own flag before telling anyone, so a
 * handler that reads it sees the new state. The engine may be absent, in which case only the
 * events are raised.
 */
#include "engine/core/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <cstdlib>

namespace engine {
namespace {
std::string g_persistent;
std::string g_dataPath = std::string(BT_SOURCE_DIR) + "/content";
std::vector<std::string> g_urls;
bool g_quit = false;

std::string DefaultPersistentPath() {
    // A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/u the
    // result is /home/u/.local/share/brawltown.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/brawltown";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/brawltown";
    return "./brawltown-data";
}
}  // namespace

std::string Application::version = "1.0";
std::string Application::identifier = "com.brawltown.game";
std::string Application::productName = "Brawltown";
std::string Application::deviceModel = "Linux desktop";
SystemLanguage Application::systemLanguage = SystemLanguage::English;
NetworkReachability Application::internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
int Application::targetFrameRate = -1;
bool Application::isHeadless = true;
bool Application::isFocused = true;

int Screen::width = 1280;
int Screen::height = 720;
bool Screen::fullScreen = false;
int Screen::sleepTimeout = Screen::SystemSetting;

const std::string& Application::persistentDataPath() {
    // The default is worked out on first use and then kept, so later environment changes have no
    // effect. Setting an empty path brings the default back at the next call.
    if (g_persistent.empty()) g_persistent = DefaultPersistentPath();
    return g_persistent;
}
void Application::SetPersistentDataPath(std::string path) { g_persistent = std::move(path); }
const std::string& Application::dataPath() { return g_dataPath; }
void Application::SetDataPath(std::string path) { g_dataPath = std::move(path); }

void Application::OpenURL(const std::string& url) {
    // On the desktop a URL is only recorded and logged: nothing is run through a shell.
    g_urls.push_back(url);
    Debug::Log("Application.OpenURL::::{}", url);
}
const std::vector<std::string>& Application::openedURLs() { return g_urls; }

void Application::Quit() {
    if (g_quit) return;
    // Set before the callbacks, so a handler that calls Quit again returns at once instead of
    // starting a second round.
    g_quit = true;
    if (Engine::Exists())
        for (Component* c : Engine::Get().components())
            if (c && c->isActiveAndEnabled()) c->OnApplicationQuit();
    quitting().Raise();
}
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

void Application::SetPaused(bool paused) {
    // Pause and focus are opposites: SetPaused(true) stores false here and raises focusChanged
    // with false, while components receive true.
    isFocused = !paused;
    focusChanged().Raise(!paused);
    if (!Engine::Exists()) return;
    auto comps = Engine::Get().components();  // copy: handlers may add components
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    // Tested just before each call, because an earlier handler may have disabled a later
    // component.
    for (auto& r : refs)
        if (r && r->isActiveAndEnabled()) r->OnApplicationPause(paused);
}

Event<bool>& Application::focusChanged() {
    // Built on the first call, so code running during static initialisation can already subscribe.
    static Event<bool> e;
    return e;
}
Event<>& Application::quitting() {
    static Event<> e;
    return e;
}

}  // namespace engine
