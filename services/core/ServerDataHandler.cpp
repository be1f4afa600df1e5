#include "services/core/ServerDataHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "services/core/PluginManager.h"
#include "services/core/RecordJson.h"
#include "services/core/RequestWait.h"
#include "services/core/ServiceLog.h"
#include "services/core/ServiceSettings.h"
#include "services/native/KestrunLibHandler_Kestrun.h"

#include <fstream>
#include <iterator>

namespace game {

engine::InstanceRef<ServerDataHandler> ServerDataHandler::Instance;

void ServerDataHandler::Awake() { Instance = this; }

void ServerDataHandler::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("CommomDataFileName", CommomDataFileName);
    r("BaseDataFileName", BaseDataFileName);
}

template <class T>
std::optional<T> ServerDataHandler::Parse(const std::string& text, const std::string& source) {
    T doc;
    std::vector<std::string> problems;
    const bool ok = ReadRecordJson(text, source, doc, problems);
    for (const std::string& p : problems)
        engine::Debug::LogWarning("{}: configuration: {}{}", kServicesLog, p, ok ? " (the default is used)" : "");
    if (!ok) return std::nullopt;
    return doc;
}

std::string ServerDataHandler::ReadPackaged(const std::string& baseName) {
    // The name comes from scene data: a plain file name only, never a path out of content/text/.
    const bool plain = !baseName.empty() && baseName.size() < 64 &&
                       baseName.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                           std::string::npos;
    if (!plain) {
        engine::Debug::LogError("{}: packaged configuration name \"{}\" is not a plain file name", kServicesLog,
                                baseName);
        return {};
    }
    const std::string path = engine::Application::dataPath() + "/text/" + baseName + ".txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("{}: the packaged configuration {} cannot be read", kServicesLog, path);
        return {};
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <class T>
std::optional<T> ServerDataHandler::Choose(const std::string& remoteText, const std::string& remoteError,
                                           const std::string& url, const std::string& packagedName) {
    if (remoteError.empty()) {
        if (auto doc = Parse<T>(remoteText, url)) return doc;
        engine::Debug::LogWarning("{}: the configuration from {} is unusable; using the packaged copy", kServicesLog,
                                  url);
    } else {
        engine::Debug::LogWarning("{}: the configuration request {} failed ({}); using the packaged copy",
                                  kServicesLog, url, remoteError);
    }
    const std::string packaged = ReadPackaged(packagedName);
    if (packaged.empty()) return std::nullopt;
    auto doc = Parse<T>(packaged, "text/" + packagedName + ".txt");
    if (!doc) engine::Debug::LogError("{}: the packaged configuration {} is broken too", kServicesLog, packagedName);
    return doc;
}

engine::Routine ServerDataHandler::LoadServerData() {
    PluginManager* pm = PluginManager::Instance.get();
    const std::string urls[2] = {ServiceSettings::Resolve(pm ? pm->CommonDataURL : std::string()),
                                 ServiceSettings::Resolve(pm ? pm->BaseDataURL : std::string())};
    engine::WebRequestOptions options;
    options.timeoutSeconds = ServiceSettings::requestTimeoutSeconds();
    options.maxBytes = 1u << 20;
    for (int i = 0; i < 2; ++i) {
        auto req = engine::WebRequest::Get(urls[i], options);
        // The request carries its own limit; the watchdog covers a worker that never reports.
        const float giveUp = engine::Time::unscaledTime() + options.timeoutSeconds + 1.0f;
        // Raw pointer captures only: GCC 12 destroys a co_await operand's non-trivial captures twice.
        const engine::WebRequest* r = req.get();
        BlockWhileHeadless(*r, options.timeoutSeconds + 1.0f);
        co_await engine::WaitUntil{[r, giveUp] { return r->isDone() || engine::Time::unscaledTime() > giveUp; }};
        std::string error = req->isDone() ? req->error() : std::string("no answer in time");
        if (!req->isDone()) req->Abort();
        const std::string text = req->isDone() ? req->text() : std::string();
        if (i == 0)
            CommonData = Choose<game::CommonData>(text, error, urls[i], CommomDataFileName);
        else
            BaseData = Choose<game::BaseData>(text, error, urls[i], BaseDataFileName);
    }
    co_await engine::NextFrame{};
    if (KestrunLibHandler_Kestrun* bridge = KestrunLibHandler_Kestrun::Instance.get()) bridge->LoadWebView();
    isInitilized = true;
    if (PluginManager* facade = PluginManager::Instance.get()) facade->OnServerDataLoaded();
}

template std::optional<CommonData> ServerDataHandler::Parse<CommonData>(const std::string&, const std::string&);
template std::optional<BaseData> ServerDataHandler::Parse<BaseData>(const std::string&, const std::string&);

}  // namespace game
