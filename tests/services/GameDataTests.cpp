// The game-data record and its file: created on the first run, kept over a pause, whole or not at all,
// never lost to a second load, and a corrupt file kept aside.
#include "tests/services/ServicesFixture.h"

#include "tests/KillAtRandom.h"

#include "engine/core/GameObject.h"
#include "services/core/GameConstants_Kestrun.h"
#include "services/data/GameDataHandler.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using game::GameDataHandler;

// Stands in for successive runs of the game: each Wake adds a new handler, and destroying the
// previous one first plays the part of closing the game. What the next handler knows must then
// come from the file.
class GameDataTest : public bt_test::ServicesFixture {
protected:
    GameDataHandler* Wake() {
        auto* h = engine::GameObject::Create("PluginManager")->AddComponent<GameDataHandler>();
        Frames(1);  // Start loads
        return h;
    }
    static std::string Path() { return game::GameConstants_Kestrun::LocalGameDataPath(); }
};

TEST_F(GameDataTest, FirstRunCreatesTheFileAndAPauseKeepsAFlagForTheNextRun) {
    GameDataHandler* h = Wake();
    ASSERT_TRUE(fs::exists(Path()));
    ASSERT_TRUE(h->GameData);
    EXPECT_FALSE(h->GameData->isRated);
    h->GameData->isRated = true;
    h->GameData->miniMoregames = {"com.a.b", "com.c.d"};
    EXPECT_FALSE(GameDataHandler::getLocalGameData(Path()).find("\"isRated\":true") != std::string::npos)
        << "a change in memory alone does not write the file";
    // Pausing is what triggers the write. The check just before it shows the flag was not in the
    // file yet, so finding it afterwards is down to the pause alone.
    engine::Application::SetPaused(true);
    EXPECT_NE(GameDataHandler::getLocalGameData(Path()).find("\"isRated\":true"), std::string::npos);

    engine::DestroyImmediate(&h->gameObject());
    GameDataHandler* next = Wake();
    ASSERT_TRUE(next->GameData);
    EXPECT_TRUE(next->GameData->isRated);
    EXPECT_EQ(next->GameData->miniMoregames, (std::vector<std::string>{"com.a.b", "com.c.d"}));
}

TEST_F(GameDataTest, ASecondLoadKeepsWhatIsInMemoryAndASaveBeforeTheFirstLoadWritesNothing) {
    // Added without running a frame, so Start has not loaded anything yet. A save at this point
    // has no record to write and must report false, leaving no file behind.
    auto* h = engine::GameObject::Create("PluginManager")->AddComponent<GameDataHandler>();
    EXPECT_FALSE(h->CheckInItSave());
    EXPECT_FALSE(fs::exists(Path()));
    Frames(1);
    h->GameData->isPromoCodeApplied = true;
    // Loading again must not replace the changed record with the older one on disk. The file check
    // at the end shows that this call also writes the record in memory out.
    h->NoInternetLoadGameData();  // the menu-ad scene loads again
    EXPECT_TRUE(h->GameData->isPromoCodeApplied);
    EXPECT_NE(GameDataHandler::getLocalGameData(Path()).find("\"isPromoCodeApplied\":true"), std::string::npos);
}

TEST_F(GameDataTest, ABrokenFileIsKeptAsideAndTheRunStartsEmpty) {
    // The cut-short case passes its length, 12 leading bytes plus 7 of text, because the bytes
    // include zeros. Built from the literal alone, the string would end at the first zero and keep
    // just 5 bytes.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"garbage", "not a game-data file at all"},
                 {"cut short", std::string("BTGD\x01\x00\x00\x00\x50\x00\x00\x00{\"type\"", 19)},
                 {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copy set aside by the previous round, so finding one later proves that this
        // round's file was moved.
        fs::remove(Path() + ".corrupt");
        { std::ofstream(Path(), std::ios::binary) << c.bytes; }
        GameDataHandler* h = Wake();
        ASSERT_TRUE(h->GameData);
        EXPECT_FALSE(h->GameData->isRated);
        EXPECT_TRUE(fs::exists(Path() + ".corrupt"));
        EXPECT_TRUE(fs::exists(Path())) << "a fresh record replaces it";
        EXPECT_TRUE(log.Contains("cannot be read", engine::LogLevel::Error));
        engine::DestroyImmediate(&h->gameObject());
    }
}

TEST_F(GameDataTest, AFlippedByteIsCaught) {
    GameDataHandler* h = Wake();
    h->GameData->isRated = true;
    ASSERT_TRUE(h->CheckInItSave());
    std::string bytes;
    {
        std::ifstream in(Path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = bytes.find("true");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same length, so the file size stays right and a size check alone
    // would accept it. Only a check on the content can notice the change.
    bytes.replace(at, 4, "fals");
    { std::ofstream(Path(), std::ios::binary) << bytes; }
    EXPECT_EQ(GameDataHandler::getLocalGameData(Path()), "");
    EXPECT_TRUE(fs::exists(Path() + ".corrupt"));
}

// A child process saves two alternating records as fast as it can and is killed with SIGKILL at a random
// moment; the next run must read one whole record, never a corrupt file, and sweep the temporary file away.
TEST_F(GameDataTest, ASaveKilledAtAnyPointLeavesTheOldOrTheNewRecord) {
    GameDataHandler* h = Wake();
    // The lists differ widely in size: one short name against 400 names of 31 characters, about
    // 12,400 bytes. Mixing parts of two saves would therefore show.
    const std::vector<std::string> small{"com.a.b"}, large(400, "com.example.a.long.package.name");
    h->GameData->miniMoregames = small;  // what a child killed before its first save leaves
    ASSERT_TRUE(h->CheckInItSave());
    // The fixed seed repeats the same random draws on each run, though where a kill lands in a
    // save still depends on process timing.
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(bt_test::KillAtRandom(rng, [&] {
            // The loop has no exit, so only the kill ends it. The version's parity names the list
            // saved with it: even for small, odd for large.
            for (int n = 0;; ++n) {
                h->GameData->miniMoregamesVersion = n;
                h->GameData->miniMoregames = n % 2 ? large : small;
                h->CheckInItSave();
            }
        }));
        // The child's changes lived in its own process. The parent drops its handler and loads
        // again to see what actually reached the disk.
        engine::DestroyImmediate(&h->gameObject());
        h = Wake();
        SCOPED_TRACE(round);
        ASSERT_FALSE(fs::exists(Path() + ".corrupt"));
        EXPECT_FALSE(fs::exists(Path() + ".tmp"));
        ASSERT_TRUE(h->GameData);
        // Version and list must come from the same save: version 7 needs the large list and
        // version 8 the small one. A record combining two saves fails here even if it can be read.
        EXPECT_EQ(h->GameData->miniMoregames, h->GameData->miniMoregamesVersion % 2 ? large : small);
    }
}

}  // namespace
