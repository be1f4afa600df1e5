// Fixture for the first-run screens: the game's content loaded, and stand-in scenes for the screens other
// parts of the game build (the loading screen, the menu, levels), so a test sees where a screen leaves for
// without loading it. A stand-in is an empty scene; the build list is left as the content has it.
#pragma once

#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

#include "engine/core/SceneManager.h"
#include "engine/data/Content.h"
#include "engine/ui/Button.h"
#include "frontend/screens/SceneRoad.h"

#include <initializer_list>
#include <string>

namespace bt_test {

class ScreenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameModules();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
    }
    // Empty scenes standing in for the given names.
    static void StandIns(std::initializer_list<const char*> names) {
        for (const char* n : names) engine::SceneManager::RegisterScene(n, [] {});
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name; }
    // Presses the button at `path` (an active object) as a click would.
    static void Press(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
};

}  // namespace bt_test
