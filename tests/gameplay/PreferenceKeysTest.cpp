// The preference keys game code shares are spelled in one place, PlayerKeys: no PlayerPrefs call in the
// game's sources passes a raw string, so a misspelt key cannot silently read a default.
#include "tests/gameplay/GameSources.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

TEST(PreferenceKeys, GameCodePassesNoRawKeyStrings) {
    static const std::regex rawKey(R"(PlayerPrefs::\w+\(\s*")");
    const int files = bt_test::ForEachGameSourceLine(
        [](const std::string&) {},
        [](const std::string& file, int line, const std::string& text) {
            const bool keysModule = file.ends_with("/PlayerKeys.cpp") || file.ends_with("/PlayerKeys.h");
            if (!keysModule && std::regex_search(text, rawKey))
                ADD_FAILURE() << file << ":" << line
                              << ": a raw preference key; name it in PlayerKeys: " << text;
        });
    EXPECT_GT(files, 0) << "no game sources found under " << BT_SOURCE_DIR;
}

}  // namespace
