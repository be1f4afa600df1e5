// The brawltown command line. Parsing never exits the process: errors come back as a message for the caller to
// print with the usage text (exit code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool checkContent = false;
    int frames = -1;          // stop after N frames
    float seconds = -1;       // stop after T seconds of game time (headless: fixed 1/60 s frames)
    std::optional<uint32_t> seed;
    std::string dataDir;      // persistent data (prefs, saves); default $XDG_DATA_HOME/brawltown
    std::string contentDir;   // content folder; default the project's content/
    std::string scene;        // start scene; default build index 0
    std::string dumpFile;
    std::string inputFile;
    std::string screenshotFile;
};

bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string Usage();

}  // namespace engine
