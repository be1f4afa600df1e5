// Fuzz targets: one per loader of outside data. Each takes arbitrary bytes, hands them to the loader the way
// the game would, and checks what must hold whatever the input (no exception escapes, a preference file
// survives a save and a reload unchanged). A fault is a crash, a sanitizer report or an abort.
//
// Run them with the mutation driver (fuzz/FuzzMain.cpp, scripts/fuzz) or, in a clang build with
// -DBT_LIBFUZZER=ON, as libFuzzer programs (fuzz/LibFuzzerMain.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Target {
    const char* name;
    const char* about;
    // Seed inputs: files under the content folder (folder or file, relative), or built-in texts.
    std::vector<std::string> contentSeeds;
    std::vector<std::string> builtinSeeds;
    void (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

// Sets up what every target needs once (engine modules, game components, a scratch folder); idempotent.
void Initialize();

}  // namespace fuzz
