#include "fuzz/FuzzTargets.h"

#include "engine/anim/AnimatorController.h"
#include "engine/app/App.h"
#include "engine/audio/ClipSpecReader.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/data/ContentSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/core/DateTime.h"
#include "services/core/GameConstants_Kestrun.h"
#include "services/core/PluginManager.h"
#include "services/core/RecordJson.h"
#include "services/core/ServerDataHandler.h"
#include "services/data/GameData.h"
#include "services/data/GameDataHandler.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace game {
void RegisterGame();
}

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string g_scratch;      // private folder of this process
std::string g_content;      // the scratch content folder: the real content linked in, the fuzzed file added
std::string g_realContent;  // the game's content folder

std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

void WriteFile(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
    std::abort();
}

// A fresh engine per input: loaded prefabs and resources are cached per engine session, so a new session makes
// every input load from its own bytes.
void WithEngine(void (*body)()) {
    engine::Engine engine;
    body();
}

void Scene(const uint8_t* data, size_t size) {
    WriteFile(g_content + "/scenes/Fuzz.json", Text(data, size));
    WithEngine([] {
        std::vector<engine::ContentProblem> problems;
        engine::SceneLoader::CheckScene("Fuzz", problems);
    });
}

void Prefab(const uint8_t* data, size_t size) {
    WriteFile(g_content + "/prefabs/Fuzz.json", Text(data, size));
    WithEngine([] {
        std::vector<engine::ContentProblem> problems;
        engine::SceneLoader::LoadPrefab("Fuzz", problems);
    });
}

void Controller(const uint8_t* data, size_t size) {
    std::vector<engine::ContentProblem> problems;
    engine::AnimatorController::FromText(Text(data, size), "animators/Fuzz.json", "Fuzz", problems);
}

void Clips(const uint8_t* data, size_t size) {
    std::vector<engine::ClipSpec> clips;
    std::vector<engine::ClipProblem> problems;
    engine::ClipSpecReader::Read(Text(data, size), "audio/clips.json", clips, problems);
    // Rendering is part of loading a clip; short ones keep a run fast.
    for (const engine::ClipSpec& c : clips)
        if (c.duration > 0 && c.duration <= 0.25f) engine::ClipSynthesizer::Render(c);
}

void Settings(const uint8_t* data, size_t size) {
    std::vector<engine::ContentProblem> problems;
    engine::ContentSettings::Parse(Text(data, size), "settings.json", problems);
}

void Prefs(const uint8_t* data, size_t size) {
    engine::Engine engine;  // the preference store belongs to a running game
    WriteFile(engine::PlayerPrefs::FilePath(), Text(data, size));
    engine::PlayerPrefs::Load();
    fs::remove(engine::PlayerPrefs::FilePath() + ".corrupt");
    // Whatever was loaded must survive a save and a reload exactly.
    engine::PlayerPrefs::Store loaded = engine::PlayerPrefs::All();
    engine::PlayerPrefs::SetInt("__fuzz_touch", 1);
    engine::PlayerPrefs::DeleteKey("__fuzz_touch");
    if (!engine::PlayerPrefs::Save()) Fault("the preferences could not be saved");
    engine::PlayerPrefs::Load();
    if (engine::PlayerPrefs::All() != loaded) Fault("the preferences changed across a save and a reload");
    if (fs::exists(engine::PlayerPrefs::FilePath() + ".corrupt")) Fault("a saved preference file was unreadable");
}

void Input(const uint8_t* data, size_t size) {
    engine::ScriptedInput script;
    std::string error;
    engine::ScriptedInput::Parse(Text(data, size), "input.json", script, error);
}

// The two configuration documents as the server (or the packaged copy) sends them.
void ServerData(const uint8_t* data, size_t size) {
    const std::string text(Text(data, size));
    game::ServerDataHandler::Parse<game::CommonData>(text, "CommonData");
    game::ServerDataHandler::Parse<game::BaseData>(text, "BaseData");
}

// The time server's reply and a published version string.
void TimeReply(const uint8_t* data, size_t size) {
    const std::string text(Text(data, size));
    game::DateTime::ParseServerTime(text);
    std::vector<long> parts;
    if (game::PluginManager::ParseVersion(text, parts)) game::PluginManager::CompareVersions(parts, parts);
}

// The game-data file: the bytes as the whole file (header, length, checksum) and as the record's JSON.
void GameDataFile(const uint8_t* data, size_t size) {
    engine::Engine engine;
    const std::string path = game::GameConstants_Kestrun::LocalGameDataPath();
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, Text(data, size));
    std::vector<std::string> problems;
    game::GameData record;
    const std::string json = game::GameDataHandler::getLocalGameData(path);
    if (!json.empty()) game::ReadRecordJson(json, path, record, problems);
    fs::remove(path + ".corrupt");
    game::GameData direct;
    game::ReadRecordJson(Text(data, size), "gamedata", direct, problems);
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"scene", "a scene file (content/scenes)", {"scenes"}, {R"({"objects": []})"}, Scene},
        {"prefab", "a prefab file (content/prefabs)", {"prefabs"}, {R"({"name": "P"})"}, Prefab},
        {"controller", "an animator controller (content/animators)", {"animators"}, {}, Controller},
        {"clips", "the clip file (content/audio/clips.json)", {"audio/clips.json"}, {}, Clips},
        {"settings", "the settings file (content/settings.json)", {"settings.json"}, {}, Settings},
        {"prefs",
         "the preference file (prefs.json in the data folder)",
         {},
         {R"({"SelectedChar": 2, "Volume": 0.5, "Name": "Guest", "UnLockedLevels": 25})", "{}",
          R"({"F": 1.0, "I": -2147483648, "S": "\u00e9\n"})"},
         Prefs},
        {"input",
         "a scripted input file (--input)",
         {},
         {R"([{"t": 1.5, "key": "Space", "down": true}, {"t": 2, "axis": "Horizontal", "value": 1},
             {"t": 3, "pointer": [640, 360], "phase": "down"}, {"t": 4, "press": "/Canvas/HUD/Punch"}])"},
         Input},
        {"serverdata", "a server configuration document (CommonData, BaseData)", {"text"}, {}, ServerData},
        {"time",
         "the time server's reply and a version string",
         {},
         {"03-01-2027#16:05:09", "1.2.10", " 31-12-1999#23:59:59\n"},
         TimeReply},
        {"gamedata",
         "the game-data file (header, length, record JSON, checksum) and its record",
         {},
         {R"({"isPromoCodeApplied": true, "isRated": false, "miniMoregames": ["a", "b"], "miniMoregamesVersion": 3})"},
         GameDataFile},
    };
    return targets;
}

const Target* FindTarget(const std::string& name) {
    for (const Target& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

void Initialize() {
    static bool done = false;
    if (done) return;
    done = true;
    // Loaders report bad input through the log; a fuzzing run would drown in it.
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    g_realContent = fs::absolute(std::string(BT_SOURCE_DIR) + "/content").string();
    g_scratch = (fs::temp_directory_path() / ("brawltown-fuzz." + std::to_string(::getpid()))).string();
    g_content = g_scratch + "/content";
    fs::remove_all(g_scratch);
    fs::create_directories(g_content);
    // The real content, linked entry by entry, so a fuzzed scene can use the real prefabs and controllers;
    // the fuzzed files go in beside them.
    for (const auto& e : fs::directory_iterator(g_realContent)) {
        fs::path to = fs::path(g_content) / e.path().filename();
        if (e.is_directory()) {
            fs::create_directories(to);
            for (const auto& f : fs::directory_iterator(e.path())) fs::create_symlink(f.path(), to / f.path().filename());
        } else {
            fs::create_symlink(e.path(), to);
        }
    }
    engine::Application::SetDataPath(g_content);
    engine::Application::SetPersistentDataPath(g_scratch + "/data");
    fs::create_directories(g_scratch + "/data");
    engine::Application::isHeadless = true;
    engine::RegisterEngineModules();
    game::RegisterGame();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_scratch, ec);
    });
}

}  // namespace fuzz
