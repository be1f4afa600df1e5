// The preference keys game code shares are spelled in one place, PlayerKeys: no PlayerPrefs call in the game's
// sources passes a raw string, so a misspelt key cannot silently read a default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PreferenceKeys, GameCodePassesNoRawKeyStrings) {
    static const std::regex rawKey(R"(PlayerPrefs::\w+\(\s*")");
    int filesRead = 0;
    for (const char* folder : {"gameplay", "frontend", "services"}) {
        const fs::path root = fs::path(BT_SOURCE_DIR) / folder;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (entry.path().filename() == "PlayerKeys.cpp" || entry.path().filename() == "PlayerKeys.h") continue;
            ++filesRead;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, rawKey))
                    ADD_FAILURE() << fs::relative(entry.path(), BT_SOURCE_DIR).string() << ":" << n
                                  << ": a raw preference key; name it in PlayerKeys: " << line;
        }
    }
    EXPECT_GT(filesRead, 0) << "no game sources found under " << BT_SOURCE_DIR;
}

}  // namespace
