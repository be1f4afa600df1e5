// A small level built in code for the player scenarios: the nine inactive characters (animator with the
// character's plain controller, PlayerController, ActivatingProps with item objects, leg hit boxes) under an
// `InstPlayer`, plus the HUD objects the player shows and hides. Nothing is loaded from scene files, so the
// tests pin the behaviour of the components rather than of Level1's content.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/player/ActivatingProps.h"
#include "gameplay/player/InstPlayer.h"
#include "gameplay/player/PlayerController.h"

#include <fmt/format.h>

#include <array>
#include <vector>

namespace bt_test {

struct LevelRig {
    struct Character {
        engine::GameObject* root = nullptr;
        engine::Animator* animator = nullptr;
        game::PlayerController* player = nullptr;
        game::ActivatingProps* props = nullptr;
        engine::BoxCollider* rightLeg = nullptr;
        engine::BoxCollider* leftLeg = nullptr;
    };

    engine::GameObject* hud = nullptr;
    engine::GameObject* map = nullptr;
    engine::GameObject* saveMe = nullptr;
    engine::GameObject* superPopup = nullptr;
    engine::GameObject* superEffect = nullptr;
    game::InstPlayer* inst = nullptr;
    std::array<Character, 9> chars;

    // Builds everything inactive; `Wake()` then activates the level object so InstPlayer acts as at a load.
    // `sceneHealth` is each character's scene value of HealthOfThePlayer.
    explicit LevelRig(float sceneHealth = 100) {
        hud = engine::GameObject::Create("HUD");
        map = engine::GameObject::Create("MapHud");
        saveMe = engine::GameObject::Create("SaveMe");
        saveMe->SetActive(false);
        superPopup = engine::GameObject::Create("SuperPowerPopUp");
        superPopup->SetActive(false);

        auto* level = engine::GameObject::Create("InstPlayer");
        level->SetActive(false);
        inst = level->AddComponent<game::InstPlayer>();
        for (int n = 1; n <= 9; ++n) {
            Character& c = chars[n - 1];
            c.root = engine::GameObject::Create("Player");
            c.root->SetActive(false);
            c.animator = c.root->AddComponent<engine::Animator>();
            c.animator->SetRuntimeAnimatorController(
                engine::Resources::Load<engine::AnimatorController>(fmt::format("Player{}Animator", n)));
            c.player = c.root->AddComponent<game::PlayerController>();
            c.player->HealthOfThePlayer = sceneHealth;
            c.player->TimeToIncreasePower = 1;
            c.player->HudObj = hud;
            c.player->MapHud = map;
            c.player->SaveMeObj = saveMe;
            c.player->SuperPowerObj = superPopup;
            c.rightLeg = Leg(c.root, "RightLeg");
            c.leftLeg = Leg(c.root, "LeftLeg");
            c.player->RightLeg = &c.rightLeg->gameObject();
            c.player->LeftLeg = &c.leftLeg->gameObject();
            auto* effect = engine::GameObject::Create("SuperPowerEffect", &c.root->transform());
            effect->SetActive(false);
            c.player->SuperPowerEffect = effect;
            c.props = c.root->AddComponent<game::ActivatingProps>();
            Items(c.root, "Weapon", 5, c.props->Weapons);
            Items(c.root, "Hat", 6, c.props->Hats);
            Items(c.root, "Glasses", 6, c.props->SunGlasses);
            Items(c.root, "Mask", 3, c.props->Masks);
            inst->Players.emplace_back(c.root);
        }
        levelObject = level;
    }

    void Wake() { levelObject->SetActive(true); }

    Character& Char(int n) { return chars[n - 1]; }

    engine::GameObject* levelObject = nullptr;

private:
    static engine::BoxCollider* Leg(engine::GameObject* root, const char* name) {
        auto* go = engine::GameObject::Create(name, &root->transform());
        go->SetTag("Legs");
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetEnabled(false);
        return box;
    }
    static void Items(engine::GameObject* root, const char* kind, int count,
                      std::vector<engine::Ref<engine::GameObject>>& list) {
        for (int k = 1; k <= count; ++k) {
            auto* item = engine::GameObject::Create(fmt::format("{}{}", kind, k), &root->transform());
            item->SetActive(false);
            list.emplace_back(item);
        }
    }
};

}  // namespace bt_test
