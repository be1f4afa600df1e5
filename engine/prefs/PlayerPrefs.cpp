#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The store belongs to the running game: each Engine has its own, loaded by Load() and gone with the engine.
struct PrefsState {
    PlayerPrefs::Store values;
    bool dirty = false;
    double lastSave = -1e9;
};

PrefsState& S() { return Engine::Get().State<PrefsState>(); }

void Set(std::string_view key, PlayerPrefs::Value v) {
    auto& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        s.values.emplace(std::string(key), std::move(v));
    }
    s.dirty = true;
}

bool WriteAtomically(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

class PrefsSubsystem final : public Subsystem {
public:
    int order() const override { return 1000; }
    void EndFrame() override {
        auto& s = S();
        double now = Time::realtimeSinceStartup();
        if (s.dirty && now - s.lastSave >= 1.0) {
            PlayerPrefs::Save();
            s.lastSave = now;
        }
    }
    void OnSceneLoaded() override { PlayerPrefs::Save(); }
    void OnShutdown() override { PlayerPrefs::Save(); }
};

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int d) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return d;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return d;
}
float PlayerPrefs::GetFloat(std::string_view key, float d) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return d;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return d;
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& d) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return d;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return d;
}
void PlayerPrefs::SetInt(std::string_view key, int v) { Set(key, v); }
void PlayerPrefs::SetFloat(std::string_view key, float v) { Set(key, v); }
void PlayerPrefs::SetString(std::string_view key, const std::string& v) { Set(key, v); }
bool PlayerPrefs::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }
void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().values.erase(it);
    S().dirty = true;
}
void PlayerPrefs::DeleteAll() {
    if (!S().values.empty()) S().dirty = true;
    S().values.clear();
}
const PlayerPrefs::Store& PlayerPrefs::All() { return S().values; }
bool PlayerPrefs::dirty() { return S().dirty; }
std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

bool PlayerPrefs::Save() {
    auto& s = S();
    if (!s.dirty) return true;
    // Each value keeps its kind: ints are JSON integers, floats JSON numbers with a fraction (1.0 is written
    // as 1.0), strings JSON strings.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) {
        if (auto* i = std::get_if<int>(&v))
            j[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j[k] = static_cast<double>(*f);
        else
            j[k] = std::get<std::string>(v);
    }
    if (!WriteAtomically(FilePath(), j.dump(1))) {
        Debug::LogError("PlayerPrefs: could not write {}; will retry", FilePath());
        return false;
    }
    s.dirty = false;
    return true;
}

void PlayerPrefs::Load() {
    auto& s = S();
    s.values.clear();
    s.dirty = false;
    std::string path = FilePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string why;
    try {
        nlohmann::json j = nlohmann::json::parse(buf.str());
        if (!j.is_object()) throw std::runtime_error("the top level is not an object");
        Store loaded;
        for (auto& [k, v] : j.items()) {
            if (v.is_number_integer())
                loaded[k] = v.get<int>();
            else if (v.is_number_float())
                loaded[k] = v.get<float>();
            else if (v.is_string())
                loaded[k] = v.get<std::string>();
            else
                throw std::runtime_error("key '" + k + "' has a value of an unknown kind");
        }
        s.values = std::move(loaded);
        return;
    } catch (const std::exception& e) {
        why = e.what();
    }
    std::string aside = path + ".corrupt";
    fs::rename(path, aside, ec);
    Debug::LogError("PlayerPrefs: {} is unreadable ({}); kept aside as {} and starting with empty preferences", path,
                    why, aside);
}

void PlayerPrefs::Install() {
    Engine::Get().GetOrAddSubsystem<PrefsSubsystem>();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Application::focusChanged().Add([](bool focused) {
            if (!focused) PlayerPrefs::Save();
        });
        Application::quitting().Add([] { PlayerPrefs::Save(); });
    }
}

}  // namespace engine
