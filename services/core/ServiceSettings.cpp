#include "services/core/ServiceSettings.h"

#include "engine/core/Debug.h"
#include "engine/data/ContentSettings.h"
#include "engine/net/WebRequest.h"
#include "services/core/ServiceLog.h"

#include <cstdlib>

namespace game {

namespace {

template <class T>
T Read(const nlohmann::json& section, const char* key, T fallback) {
    auto it = section.find(key);
    if (it == section.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::Debug::LogWarning("{}: settings \"services.{}\" has the wrong type; using the default", kServicesLog,
                                  key);
        return fallback;
    }
}

float g_limitCap = 0;

float Capped(float seconds) { return g_limitCap > 0 && seconds > g_limitCap ? g_limitCap : seconds; }

}  // namespace

void ServiceSettings::SetTimeLimitCap(float seconds) { g_limitCap = seconds; }

const nlohmann::json& ServiceSettings::Section() {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* s = engine::ContentSettings::Current().Section("services");
    return s && s->is_object() ? *s : empty;
}

std::string ServiceSettings::baseUrl() {
    if (const char* env = std::getenv("BRAWLTOWN_SERVICES_URL"); env && *env) {
        if (engine::WebRequest::IsWebUrl(env)) return env;
        static bool warned = false;
        if (!warned)
            engine::Debug::LogError("{}: BRAWLTOWN_SERVICES_URL \"{}\" is not an http or https address; ignored",
                                    kServicesLog, env);
        warned = true;
    }
    return Read<std::string>(Section(), "baseUrl", "http://127.0.0.1:8080");
}

std::string ServiceSettings::Resolve(const std::string& urlOrPath) {
    if (!urlOrPath.empty() && urlOrPath[0] == '/') {
        std::string base = baseUrl();
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base + urlOrPath;
    }
    return urlOrPath;
}

std::string ServiceSettings::probeUrl() { return Resolve(Read<std::string>(Section(), "probeUrl", "/probe.html")); }
std::string ServiceSettings::timeUrl() { return Resolve(Read<std::string>(Section(), "timeUrl", "/time.php")); }
std::string ServiceSettings::storeWebPrefix() {
    return Read<std::string>(Section(), "storeWebPrefix", "https://play.google.com/store/apps/details?id=");
}
float ServiceSettings::requestTimeoutSeconds() { return Capped(Read<float>(Section(), "requestTimeoutSeconds", 10.0f)); }
float ServiceSettings::menuAdTimeoutSeconds() { return Capped(Read<float>(Section(), "menuAdTimeoutSeconds", 20.0f)); }
float ServiceSettings::interstitialTimeoutSeconds() {
    return Capped(Read<float>(Section(), "interstitialTimeoutSeconds", 90.0f));
}
size_t ServiceSettings::maxImageBytes() { return Read<size_t>(Section(), "maxImageBytes", 4u << 20); }
int ServiceSettings::maxImagePixels() { return Read<int>(Section(), "maxImagePixels", 2048 * 2048); }
nlohmann::json ServiceSettings::defaultServerJson() {
    auto it = Section().find("defaultServerJson");
    return it != Section().end() && it->is_object() ? *it : nlohmann::json::object();
}

}  // namespace game
