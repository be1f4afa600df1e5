// Reads the game's own sources (gameplay/, and frontend/ and services/ once they exist) line by line, for
// tests that hold game code to a rule a compiler cannot check (names called by string, raw preference keys).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace bt_test {

// Calls `onFile(relativePath)` before each .cpp/.h file and `onLine(relativePath, lineNumber, text)` for each
// of its lines. Returns the number of files read.
template <class OnFile, class OnLine>
int ForEachGameSourceLine(OnFile onFile, OnLine onLine) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const char* folder : {"gameplay", "frontend", "services"}) {
        const fs::path root = fs::path(BT_SOURCE_DIR) / folder;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string file = fs::relative(entry.path(), BT_SOURCE_DIR).string();
            ++files;
            onFile(file);
            std::ifstream in(entry.path());
            std::string text;
            for (int n = 1; std::getline(in, text); ++n) onLine(file, n, text);
        }
    }
    return files;
}

}  // namespace bt_test
