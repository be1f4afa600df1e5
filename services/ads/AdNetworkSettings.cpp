/*
 * Reads single ad network values from the JSON settings and turns a missing or wrongly typed entry
 * into a fallback plus a log line. Both public readers go through Entry, which walks down the
 * section and gives null at the first level that is absent or not an object. Nothing is cached, so
 * a repeated call walks and logs again.
 */
#include "services/ads/AdNetworkSettings.h"

#include "engine/core/Debug.h"
#include "engine/data/ContentSettings.h"
#include "services/core/ServiceLog.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The entry at services.adNetworks.<network>.<field>, or null.
const nlohmann::json* Entry(const char* network, const char* field) {
    const nlohmann::json* s = engine::ContentSettings::Current().Section("services");
    if (!s || !s->is_object()) return nullptr;
    auto all = s->find("adNetworks");
    if (all == s->end() || !all->is_object()) return nullptr;
    auto net = all->find(network);
    if (net == all->end() || !net->is_object()) return nullptr;
    auto it = net->find(field);
    // The pointer refers into the settings tree and is not a copy, so callers read it at once and
    // do not keep it.
    return it == net->end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> AdNetworkSettings::Text(const char* network, const char* field) {
    const nlohmann::json* e = Entry(network, field);
    // The type test must come first, because get_ref throws on a value that is not a string.
    if (e && e->is_string() && !e->get_ref<const std::string&>().empty()) return e->get<std::string>();
    // A null entry logs "missing", "" logs "empty" and a number such as 12 logs "not text". The
    // value itself stays out of the message.
    engine::Debug::LogError("{}: {}: \"services.adNetworks.{}.{}\" is {}; {} ads stay off", kServicesLog,
                            engine::ContentSettings::FilePath(), network, field,
                            !e ? "missing" : e->is_string() ? "empty" : "not text", network);
    return std::nullopt;
}

bool AdNetworkSettings::Flag(const char* network, const char* field, bool fallback) {
    const nlohmann::json* e = Entry(network, field);
    // Only a JSON boolean counts: the text "true" or the number 1 gives the fallback.
    if (e && e->is_boolean()) return e->get<bool>();
    engine::Debug::LogWarning("{}: {}: \"services.adNetworks.{}.{}\" is {}; using {}", kServicesLog,
                              engine::ContentSettings::FilePath(), network, field,
                              e ? "not true or false" : "missing", fallback);
    return fallback;
}

}  // namespace game
