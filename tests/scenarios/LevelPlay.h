// A level from content, played as a player would: the popups are closed through their own buttons when they
// show, the character walks with the stick (in the camera's frame, as the walker reads it) and fights with its
// punches, and the level's end shows up as the scene load it asks for. "Levelcomplete" and "LevelFail" are stand-in
// scenes that only record that they were loaded.
#pragma once

#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Content.h"
#include "engine/ui/Button.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/player/PlayerController.h"

#include <functional>
#include <string>
#include <vector>

namespace bt_test {

class LevelPlay : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameModules();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
        for (const char* end : {"Levelcomplete", "LevelFail"})
            engine::SceneManager::RegisterScene(end, [this, end] { loaded.push_back(end); });
    }

    void Load(const std::string& scene, int character = 1) {
        engine::PlayerPrefs::SetInt("SelectedChar", character);
        ASSERT_TRUE(eng().LoadSceneNow(scene));
        Frames(2);
        player = game::PlayerController::Instance();
        ASSERT_TRUE(player);
    }

    bool Loaded(const std::string& scene) const {
        for (const auto& s : loaded)
            if (s == scene) return true;
        return false;
    }

    // Presses the close button of every popup that shows (the way a player gets on with the level).
    void CloseOpenPopups() {
        static const char* kCloses[] = {
            "/Canvas/TaskPopup/Frame/Close",      "/Canvas/StartingHelp/Frame/Close", "/Canvas/MapHelp/Frame/Close",
            "/Canvas/KeyHelp1/Frame/Close",       "/Canvas/KeyHelp2/Frame/Close",     "/Canvas/HomeHelp/Frame/Close",
            "/Canvas/TaskBtnHelp/Frame/Close",    "/Canvas/HealthPopup/Frame/Close",  "/Canvas/KeyPopup/Frame/Close",
            "/Canvas/SuperPowerPopup/Frame/Close", "/Canvas/FirstTaskPopup/Frame/Close",
            "/Canvas/Level5TaskPopup/Frame/Close", "/Canvas/TaskCard1/Frame/Close",   "/Canvas/TaskCard2/Frame/Close",
            "/Canvas/Continue"};
        for (const char* path : kCloses)
            if (engine::GameObject* go = engine::GameObject::Find(path))
                if (auto* b = go->GetComponent<engine::Button>()) b->Press();
    }

    // One frame of play: the popups closed, the player kept alive (the tests are about the level's rules).
    void Step() {
        CloseOpenPopups();
        if (player) player->HealthOfThePlayer = 100;
        Frames(1);
    }

    engine::Vector3 Me() const { return player ? player->transform().position() : engine::Vector3::zero(); }

    // Holds the stick towards `target` (on the ground) as seen through the main camera.
    void Steer(engine::Vector3 target) {
        engine::Vector3 d = target - Me();
        d.y = 0;
        auto* cam = engine::GameObject::Find("Main Camera");
        if (d.magnitude() < 0.01f || !cam) {
            game::NewTouch::InputVector() = engine::Vector3::zero();
            return;
        }
        d = d.normalized();
        engine::Vector3 f = engine::Vector3::Scale(cam->transform().forward(), engine::Vector3(1, 0, 1)).normalized();
        engine::Vector3 r = engine::Vector3::Scale(cam->transform().right(), engine::Vector3(1, 0, 1)).normalized();
        game::NewTouch::InputVector() = engine::Vector3(engine::Vector3::Dot(d, r), 0, engine::Vector3::Dot(d, f));
    }

    // Walks to `target` (within `near` metres); false when the time runs out first.
    bool WalkTo(engine::Vector3 target, float near = 1.5f, float seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::Vector3 d = target - Me();
            d.y = 0;
            if (d.magnitude() <= near) {
                game::NewTouch::InputVector() = engine::Vector3::zero();
                return true;
            }
            Steer(target);
            Step();
        }
        game::NewTouch::InputVector() = engine::Vector3::zero();
        return false;
    }

    // The nearest enemy that is awake and alive.
    game::EnemyController* NearestEnemy() {
        game::EnemyController* best = nullptr;
        float bestD = 1e9f;
        for (auto* e : engine::FindObjectsOfType<game::EnemyController>()) {
            if (e->HealthOfTheEnemy <= 0) continue;
            float d = engine::Vector3::Distance(e->transform().position(), Me());
            if (d < bestD) bestD = d, best = e;
        }
        return best;
    }

    // Walks the route and fights every enemy that wakes, by punches, until `done` holds; false on time-out.
    bool FightAlong(const std::vector<engine::Vector3>& route, const std::function<bool()>& done, float seconds = 240) {
        size_t next = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) {
                game::NewTouch::InputVector() = engine::Vector3::zero();
                return true;
            }
            game::EnemyController* e = NearestEnemy();
            if (e && engine::Vector3::Distance(e->transform().position(), Me()) < 14) {
                engine::Vector3 at = e->transform().position();
                if (engine::Vector3::Distance(at, Me()) > 1.4f) {
                    Steer(at);
                } else {
                    game::NewTouch::InputVector() = engine::Vector3::zero();
                    engine::Vector3 look = at;
                    look.y = Me().y;
                    player->transform().LookAt(look);
                    if (i % 21 == 0) player->PunchFunction();
                }
            } else if (next < route.size()) {
                engine::Vector3 d = route[next] - Me();
                d.y = 0;
                if (d.magnitude() < 1.5f)
                    ++next;
                else
                    Steer(route[next]);
            } else {
                game::NewTouch::InputVector() = engine::Vector3::zero();
            }
            Step();
        }
        game::NewTouch::InputVector() = engine::Vector3::zero();
        return false;
    }

    // Waits (playing frames) until `done` holds; false on time-out.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    static bool Active(const char* path) { return engine::GameObject::Find(path) != nullptr; }

    engine::Ref<game::PlayerController> player;
    std::vector<std::string> loaded;
};

}  // namespace bt_test
