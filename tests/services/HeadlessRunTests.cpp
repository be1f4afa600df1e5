// The game itself, headless from a fresh data folder: with no server it starts offline on its packaged
// configuration; with the development server it shows the house ad, and closing it reaches the first screen.
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs the built game as a child process and judges it by its exit status, its merged output and
// the JSON it dumps. Brawltown() puts the command together, reads the process to its end and hands
// all three back in a GameRun. The server test runs the game twice against one DevServer, first
// untouched and then with a scripted press, so the two dumps show what the press changed.
struct GameRun {
    int status = -1;
    std::string output;
    nlohmann::json dump;
};

GameRun Brawltown(const std::string& serviceUrl, const std::string& extra) {
    // The process id keeps test programs that run side by side out of each other's folder.
    // Clearing it before the run gives the second call in a test fresh data as well.
    const fs::path dir = fs::temp_directory_path() / ("bt-headless-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string dumpFile = (dir / "dump.json").string();
    const std::string cmd = "BRAWLTOWN_SERVICES_URL=" + serviceUrl + " " + BT_BUILD_DIR +
                            "/brawltown --headless --frames 600 --data-dir " + (dir / "data").string() +
                            " --dump " + dumpFile + " " + extra + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    // A wait status, 0 only when the game exited normally with code 0. If popen fails, status
    // stays -1, so the callers' check for 0 fails too.
    r.status = pclose(p);
    std::ifstream in(dumpFile);
    r.dump = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir);
    return r;
}

TEST(HeadlessRun, WithoutAServerTheGameStartsOfflineAndPlays) {
    GameRun r = Brawltown("http://127.0.0.1:9", "");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.dump.value("scene", ""), "Splash") << r.output;
}

TEST(HeadlessRun, WithTheServerTheHouseAdShowsAndItsCloseButtonLeadsOn) {
    devserver::Options o;
    o.contentDir = std::string(BT_SOURCE_DIR) + "/content";
    devserver::DevServer server(o);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;

    GameRun shown = Brawltown(server.url(), "");
    ASSERT_EQ(shown.status, 0) << shown.output;
    EXPECT_EQ(shown.dump.value("scene", ""), "BaseScene") << shown.output;
    bool panelActive = false;
    for (const auto& o : shown.dump["objects"])
        if (o.value("path", "") == "/Canvas/MenuAd") panelActive = o.value("active", false);
    EXPECT_TRUE(panelActive) << "the house ad waits for the player";

    const fs::path script = fs::temp_directory_path() / ("bt-close-ad-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream closes at the end of this statement, so the script is complete before the
    // game reads it. It lies outside the run folder, which Brawltown() wipes first.
    std::ofstream(script) << R"([{"t": 5, "press": "/Canvas/MenuAd/CloseBtn"}])";
    GameRun closed = Brawltown(server.url(), "--input " + script.string());
    fs::remove(script);
    ASSERT_EQ(closed.status, 0) << closed.output;
    EXPECT_EQ(closed.dump.value("scene", ""), "Splash") << closed.output;
    EXPECT_GE(server.hits("image"), 1);
}

}  // namespace
