// --check-content reports a damage counter that starts at 0 or below (a car that would count as wrecked in the
// first frame of its level), wherever content writes it: a scene object, a prefab, an instance's override.
// A counter above 0 is fine, and the shipped content has none at or below 0.
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "gameplay/RegisterGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the content check on the folder `content`, puts the error output in `err` and returns the
// exit code. Standard output is captured as well, just to keep it out of the test log. The data
// path is put back afterwards because the run changes it for the whole process.
int CheckContent(const std::string& content, std::string& err) {
    const fs::path data = fs::temp_directory_path() / "brawltown-tests" / ("DamageCount.data." + std::to_string(::getpid()));
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = engine::RunApp({"--headless", "--content", content, "--data-dir", data.string(),
                                     "--check-content"},
                                    game::RegisterGame);
    err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
    fs::remove_all(data);
    return code;
}

TEST(DamageCountCheck, ReportsCountersAtOrBelowZeroInScenesPrefabsAndOverrides) {
    // The process number keeps parallel runs apart, and the folder is emptied first so that no
    // older file is checked along with the new ones.
    const fs::path dir = fs::temp_directory_path() / "brawltown-tests" / ("DamageCount." + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto write = [&](const std::string& rel, const std::string& text) {
        const fs::path p = dir / "content" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    };
    write("settings.json", R"({"scenes": ["Wrecked"], "tags": ["CarObj"]})");
    // A negative counter in a prefab that no scene places: prefabs are checked by themselves, not
    // just through their instances.
    write("prefabs/Junk.json",
          R"({"name": "Junk", "components": [{"type": "VehicleDamageCount", "DamageCount": -5}]})");
    // Both counters are above 0, so the prefab gives no report of its own. The trailer is there to
    // be lowered by an override in the scene.
    write("prefabs/Van.json",
          R"({"name": "Van", "tag": "CarObj", "components": [{"type": "VehicleDamageCount", "DamageCount": 100}],
              "children": [{"name": "Trailer", "components": [{"type": "VehicleDamageCount", "DamageCount": 50}]}]})");
    // Car1 starts at exactly 0, the highest value that is reported, and Car2 at 30 is the
    // counterexample. Van1 overrides its trailer from 50 to 0 and leaves the van's own 100 alone.
    write("scenes/Wrecked.json", R"({"objects": [
        {"name": "Street", "children": [
          {"name": "Car1", "components": [{"type": "VehicleDamageCount", "DamageCount": 0}]},
          {"name": "Car2", "components": [{"type": "VehicleDamageCount", "DamageCount": 30}]},
          {"prefab": "Van", "name": "Van1", "overrides": {"Trailer": {"components": [
            {"type": "VehicleDamageCount", "DamageCount": 0}]}}}]}]})");
    std::string err;
    EXPECT_EQ(CheckContent((dir / "content").string(), err), 1);
    // The override is reported under the instance's path in the scene, /Street/Van1/Trailer, and
    // not under the prefab's file.
    for (const char* line : {
             R"(scenes/Wrecked.json: object "/Street/Car1", field "VehicleDamageCount.DamageCount": 0 would count)",
             R"(scenes/Wrecked.json: object "/Street/Van1/Trailer", field "VehicleDamageCount.DamageCount")",
             R"(prefabs/Junk.json: object "/Junk", field "VehicleDamageCount.DamageCount": -5)",
         })
        EXPECT_NE(err.find(line), std::string::npos) << line << "\nnot in:\n" << err;
    EXPECT_EQ(err.find("Car2"), std::string::npos) << err;
    // The quotes belong to the search: they match the prefab's root "/Van" but not the path of
    // Van1, which is expected in the output.
    EXPECT_EQ(err.find("\"/Van\""), std::string::npos) << err;
    fs::remove_all(dir);
}

TEST(DamageCountCheck, TheShippedContentStartsNoCarWrecked) {
    std::string err;
    // The exit code is left aside and the output searched for this one field, so a problem of
    // another kind in the shipped content does not fail this test.
    CheckContent(std::string(BT_SOURCE_DIR) + "/content", err);
    EXPECT_EQ(err.find("VehicleDamageCount.DamageCount"), std::string::npos) << err;
}

}  // namespace
