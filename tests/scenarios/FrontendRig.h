// Shared fixture of the front-end scenarios: the real content loaded, screens opened by name, buttons pressed
// through scripted input "press" events (as `brawltown --input` does), the clicks and other sounds read from
// the recording audio backend and the facade calls counted by a recording facade.
#pragma once

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Content.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendFacade.h"
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

namespace bt_test {

// Counts the facade calls the screens make.
struct RecordingFacade : game::FrontendFacade {
    std::map<std::string, int>* calls;
    explicit RecordingFacade(std::map<std::string, int>* c) : calls(c) {}
    void RequestRewardedVideoAd() override { ++(*calls)["RequestRewardedVideoAd"]; }
    void ShowAcheivments() override { ++(*calls)["ShowAcheivments"]; }
    void ShowLeaderboard() override { ++(*calls)["ShowLeaderboard"]; }
    void NativeShare(game::ShareTarget t) override {
        ++(*calls)[fmt::format("NativeShare{}", static_cast<int>(t))];
    }
    void ShowLevelCompletedInterstitialAd() override { ++(*calls)["Level_Completed"]; }
    void ShowLevelFailedInterstitialAd() override { ++(*calls)["Level_Failed"]; }
};

class FrontendScenario : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameModules();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
        game::FrontendFacade::Install(std::make_unique<RecordingFacade>(&calls));
        // Effects play only while the switch is on; the screens' sounds are part of what is tested.
        engine::PlayerPrefs::SetInt("SoundBool", 1);
    }
    void TearDown() override {
        game::FrontendFacade::Install(nullptr);
        EngineFixture::TearDown();
    }

    bool Open(const std::string& scene) {
        if (!eng().LoadSceneNow(scene)) return false;
        Frames(1);
        return true;
    }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

    // Clicks the UI object at `path` in the next frame, as a scripted "press" event.
    void Press(const std::string& path) {
        Script(fmt::format(R"([{{"t": 0, "press": "{}"}}])", path));
        Frames(1);
    }
    void Script(const std::string& json) {
        const std::string file = dataDir + "/script.json";
        std::ofstream(file) << json;
        std::string error;
        ASSERT_TRUE(engine::LoadScriptedInput(file, error)) << error;
    }
    // A tap (pointer down, then up a frame later) where the world point is on the main camera's screen.
    void TapAt(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const float x = s.x * 1280 / engine::Screen::width, y = 720 - s.y * 720 / engine::Screen::height;
        const double t = engine::Time::unscaledTime();
        Script(fmt::format(R"([{{"t": {0}, "pointer": [{2}, {3}], "phase": "down"}},
                              {{"t": {1}, "pointer": [{2}, {3}], "phase": "up"}}])",
                           t, t + 0.5 / 60, x, y));
        Frames(2);
    }
    // The back key (Escape) goes down in the next frame and up in the one after.
    void BackKey() {
        const double t = engine::Time::unscaledTime();
        Script(fmt::format(
            R"([{{"t": {}, "key": "Escape", "down": true}}, {{"t": {}, "key": "Escape", "down": false}}])", t,
            t + 0.5 / 60));
        Frames(2);
    }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static bool Shown(const std::string& path) {
        auto* go = Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        auto* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    static int Key(const char* key) { return engine::PlayerPrefs::GetInt(key); }
    static void SetKey(const char* key, int v) { engine::PlayerPrefs::SetInt(key, v); }

    static engine::RecordingAudioBackend& Audio() { return *engine::AudioSystem::Get().recorder(); }
    static size_t Played(const std::string& clip) { return Audio().PlaysOf(clip).size(); }

    // Takes a scene out of the build list, for the fall-backs of a build that lacks it.
    static void DropFromBuild(const std::string& name) {
        std::vector<std::string> build;
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
            if (engine::SceneManager::SceneNameAt(i) != name) build.push_back(engine::SceneManager::SceneNameAt(i));
        engine::SceneManager::SetBuildList(std::move(build));
    }

    std::map<std::string, int> calls;
};

}  // namespace bt_test
