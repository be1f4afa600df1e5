#include "services/data/GameDataHandler.h"

#include "engine/core/Debug.h"
#include "services/core/GameConstants_Kestrun.h"
#include "services/core/RecordJson.h"
#include "services/core/ServiceLog.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace game {

engine::InstanceRef<GameDataHandler> GameDataHandler::Instance;

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'B', 'T', 'G', 'D'};
constexpr uint32_t kFormat = 1;
constexpr uint32_t kMaxJson = 1u << 20;

uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool GetU32(const std::string& in, size_t at, uint32_t& v) {
    if (at + 4 > in.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return true;
}

// The record's JSON text from the file bytes; empty with `why` set when they are not a whole record.
std::string Decode(const std::string& bytes, std::string& why) {
    uint32_t format = 0, length = 0, sum = 0;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        why = "not a game-data file";
        return {};
    }
    GetU32(bytes, 4, format);
    GetU32(bytes, 8, length);
    if (format != kFormat) {
        why = "unknown format " + std::to_string(format);
        return {};
    }
    if (length > kMaxJson || bytes.size() != 12 + static_cast<size_t>(length) + 4) {
        why = "the file is cut short or too long";
        return {};
    }
    std::string json = bytes.substr(12, length);
    GetU32(bytes, 12 + length, sum);
    if (sum != Fnv1a(json)) {
        why = "checksum mismatch";
        return {};
    }
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object() || j.value("type", "") != "GameData" || !j.contains("fields") || !j["fields"].is_object()) {
        why = "it does not hold a GameData record";
        return {};
    }
    return j["fields"].dump();
}

void KeepAside(const std::string& path, const std::string& why) {
    std::error_code ec;
    fs::rename(path, path + ".corrupt", ec);
    engine::Debug::LogError("{}: the game-data file {} cannot be read ({}); kept as {}.corrupt, starting from an "
                            "empty record",
                            kServicesLog, path, why, path);
}

}  // namespace

std::string GameDataHandler::getLocalGameData(const std::string& filepath) {
    std::error_code ec;
    if (!fs::exists(filepath, ec)) return {};
    std::ifstream in(filepath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    std::string json = in.bad() ? std::string() : Decode(bytes, why);
    if (json.empty()) KeepAside(filepath, why.empty() ? "read error" : why);
    return json;
}

void GameDataHandler::Awake() {
    Instance = this;
    GameData.reset();
}

void GameDataHandler::Start() { NoInternetLoadGameData(); }

void GameDataHandler::OnApplicationPause(bool paused) {
    if (paused) CheckInItSave();
}

void GameDataHandler::OnApplicationQuit() { CheckInItSave(); }

void GameDataHandler::NoInternetLoadGameData() {
    if (GameData) {
        CheckInItSave();
        return;
    }
    const std::string path = GameConstants_Kestrun::LocalGameDataPath();
    // A write cut off by a crash or a kill leaves its temporary file behind; the real file is still whole.
    std::error_code ec;
    fs::remove(path + ".tmp", ec);
    const std::string text = getLocalGameData(path);
    if (text.empty()) {
        InitGameData();
        SetLocalData(path, *GameData);
        return;
    }
    game::GameData loaded;
    std::vector<std::string> problems;
    ReadRecordJson(text, path, loaded, problems);
    for (const std::string& p : problems) engine::Debug::LogWarning("{}: {}", kServicesLog, p);
    GameData = std::move(loaded);
    CheckInItSave();
}

void GameDataHandler::InitGameData() { GameData = game::GameData{}; }

bool GameDataHandler::SetLocalData(const std::string& filePath, const game::GameData& gameData) {
    if (!GameData) return false;
    game::GameData copy = gameData;
    const std::string json =
        nlohmann::json{{"type", "GameData"}, {"fields", RecordJsonWriter::Write(copy)}}.dump();
    std::string bytes(kMagic, 4);
    PutU32(bytes, kFormat);
    PutU32(bytes, static_cast<uint32_t>(json.size()));
    bytes += json;
    PutU32(bytes, Fnv1a(json));
    const std::string tmp = filePath + ".tmp";
    std::error_code ec;
    fs::create_directories(fs::path(filePath).parent_path(), ec);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            engine::Debug::LogError("{}: could not write the game-data file {}", kServicesLog, tmp);
            return false;
        }
    }
    fs::rename(tmp, filePath, ec);
    if (ec) {
        engine::Debug::LogError("{}: could not replace the game-data file {}: {}", kServicesLog, filePath,
                                ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool GameDataHandler::CheckInItSave() {
    return GameData && SetLocalData(GameConstants_Kestrun::LocalGameDataPath(), *GameData);
}

}  // namespace game
