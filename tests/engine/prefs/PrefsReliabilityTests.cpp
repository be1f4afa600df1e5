// The preference store never loses what it cannot hold: a bad value costs only that value, an unreadable file
// is never replaced by defaults, an earlier corrupt file is never overwritten, and a write killed at any point
// leaves the old or the new file.
#include "tests/EngineFixture.h"
#include "tests/KillAtRandom.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PlayerPrefs;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using PrefsReliability = bt_test::EngineFixture;

TEST_F(PrefsReliability, ABadValueCostsOnlyThatValue) {
    struct Case {
        const char* bad;
    } cases[] = {
        {"1e300"},                 // past the float range: would load as infinity and save as null
        {"-1e39"},
        {"99999999999"},           // past the int range: would be narrowed
        {"-2147483649"},
        {"18446744073709551615"},
        {"null"},
        {"true"},
        {"[1, 2]"},
        {"{\"x\": 1}"},
    };
    for (const Case& c : cases) {
        std::ofstream(PlayerPrefs::FilePath()) << "{\"F\": " << c.bad << ", \"SelectedChar\": 2, \"Name\": \"a\"}";
        log.Clear();
        PlayerPrefs::Load();
        EXPECT_FALSE(PlayerPrefs::HasKey("F")) << c.bad;
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedChar"), 2) << c.bad;
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "a") << c.bad;
        EXPECT_TRUE(log.Contains("\"F\"", LogLevel::Warning)) << c.bad;
        EXPECT_FALSE(fs::exists(PlayerPrefs::FilePath() + ".corrupt")) << c.bad;
    }
    // The edges of the ranges are values like any other.
    std::ofstream(PlayerPrefs::FilePath()) << "{\"Max\": 2147483647, \"Min\": -2147483648, \"Big\": 3.4e38}";
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Big"), 3.4e38f);
}

TEST_F(PrefsReliability, NonFiniteFloatsNeverReachTheFile) {
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetInt("SelectedChar", 3);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        PlayerPrefs::SetFloat("Volume", bad);
        PlayerPrefs::SetFloat("Fresh", bad);
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("Fresh"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Load();
    EXPECT_FALSE(fs::exists(PlayerPrefs::FilePath() + ".corrupt"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedChar"), 3);
}

TEST_F(PrefsReliability, AFileThatCannotBeReadIsNeverReplaced) {
    // A folder where the file belongs: it exists, but it cannot be read as a file.
    fs::create_directories(PlayerPrefs::FilePath());
    std::ofstream(PlayerPrefs::FilePath() + "/keep") << "x";
    PlayerPrefs::Load();
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));
    EXPECT_FALSE(log.Contains("kept aside"));
    PlayerPrefs::SetInt("SelectedChar", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::lastError().empty());
    EXPECT_TRUE(fs::is_directory(PlayerPrefs::FilePath()));
    EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + "/keep"), "x");
}

TEST_F(PrefsReliability, EveryCorruptFileIsKeptAside) {
    std::ofstream(PlayerPrefs::FilePath()) << "{ first";
    PlayerPrefs::Load();
    std::ofstream(PlayerPrefs::FilePath()) << "{ second";
    PlayerPrefs::Load();
    EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".corrupt"), "{ first");
    EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".corrupt.2"), "{ second");
    EXPECT_TRUE(log.Contains("kept aside as " + PlayerPrefs::FilePath() + ".corrupt.2", LogLevel::Error));
    // A name that is taken by something that is not a file is skipped, not reported as done.
    fs::remove(PlayerPrefs::FilePath() + ".corrupt.2");
    fs::create_directories(PlayerPrefs::FilePath() + ".corrupt.2/full");
    std::ofstream(PlayerPrefs::FilePath()) << "{ third";
    PlayerPrefs::Load();
    EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".corrupt.3"), "{ third");
}

TEST_F(PrefsReliability, ACorruptFileThatCannotBeKeptAsideIsLeftAlone) {
    // Every name it could be moved to is taken.
    std::ofstream(PlayerPrefs::FilePath() + ".corrupt") << "old";
    for (int n = 2; n <= 100; ++n) std::ofstream(PlayerPrefs::FilePath() + ".corrupt." + std::to_string(n)) << "old";
    std::ofstream(PlayerPrefs::FilePath()) << "{ broken";
    PlayerPrefs::Load();
    EXPECT_TRUE(log.Contains("could not be kept aside", LogLevel::Error));
    EXPECT_FALSE(log.Contains("kept aside as"));
    PlayerPrefs::SetInt("SelectedChar", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(PlayerPrefs::FilePath()), "{ broken");
    EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".corrupt"), "old");
}

TEST_F(PrefsReliability, SavesThatKeepFailingAreToldOnceAndReported) {
    // The data folder is a file: nothing can be written under it.
    std::string blocked = dataDir + "/blocked";
    std::ofstream(blocked) << "not a folder";
    engine::Application::SetPersistentDataPath(blocked);
    PlayerPrefs::Load();
    PlayerPrefs::SetInt("UnLockedLevels", 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one message, not one per retry";
    EXPECT_NE(PlayerPrefs::lastError().find("blocked"), std::string::npos) << PlayerPrefs::lastError();
    EXPECT_TRUE(PlayerPrefs::dirty());
    engine::Application::SetPersistentDataPath(dataDir);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::lastError().empty());
}

TEST_F(PrefsReliability, AStaleTemporaryFileIsRemovedAtStart) {
    std::ofstream(PlayerPrefs::FilePath() + ".tmp") << "{\"half\": 1";
    PlayerPrefs::Load();
    EXPECT_FALSE(fs::exists(PlayerPrefs::FilePath() + ".tmp"));
}

// A child process writes two alternating versions of the store as fast as it can and is killed with SIGKILL at
// a random moment; the file it leaves must always be one whole version.
TEST_F(PrefsReliability, AWriteKilledAtAnyPointLeavesTheOldOrTheNewFile) {
    const std::string padA(20000, 'a'), padB(30000, 'b');
    std::mt19937 rng(7);
    for (int round = 0; round < 25; ++round) {
        ASSERT_TRUE(bt_test::KillAtRandom(rng, [&] {
            for (int n = 0;; ++n) {
                PlayerPrefs::SetInt("Gen", n);
                PlayerPrefs::SetString("Pad", n % 2 ? padB : padA);
                PlayerPrefs::Save();
            }
        }));
        if (!fs::exists(PlayerPrefs::FilePath())) continue;  // killed before the first write landed
        log.Clear();
        PlayerPrefs::Load();
        ASSERT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << "round " << round;
        ASSERT_TRUE(PlayerPrefs::HasKey("Gen")) << "round " << round;
        EXPECT_EQ(PlayerPrefs::GetString("Pad"), PlayerPrefs::GetInt("Gen") % 2 ? padB : padA) << "round " << round;
        EXPECT_FALSE(fs::exists(PlayerPrefs::FilePath() + ".tmp"));
    }
}

}  // namespace
