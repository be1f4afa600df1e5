// The destruction score of PlayerController: its three awards, their popups and label, and the per-level rules
// that turn the score into enemy groups, task markers and the key.
#include "gameplay/player/PlayerController.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "gameplay/missions/Detach.h"

#include <array>
#include <fmt/format.h>
#include <span>
#include <string_view>

namespace game {

namespace {

// One entry of a level's rule table: at `threshold` points, switch on the listed groups of `EnemyObjects` and,
// for the key entries, show the key (with the task-1 markers, or alone).
struct RuleStep {
    enum Kind { Groups, KeyWithTask1, KeyOnly };
    int threshold;
    Kind kind;
    std::array<int, 2> groups = {-1, -1};
};

using S = RuleStep;
constexpr RuleStep kLevel4[] = {{200, S::Groups, {0, 1}}, {400, S::Groups, {2, 3}}, {500, S::KeyWithTask1}};
constexpr RuleStep kLevel6[] = {
    {100, S::Groups, {0, -1}}, {200, S::Groups, {1, -1}}, {400, S::Groups, {2, 3}}, {500, S::KeyWithTask1}};
constexpr RuleStep kLevel8[] = {{200, S::Groups, {0, 1}}, {400, S::Groups, {2, -1}}, {500, S::Groups, {3, 4}},
                                {700, S::Groups, {5, 6}}, {800, S::KeyWithTask1}};
constexpr RuleStep kLevel10[] = {{200, S::Groups, {0, -1}}, {400, S::Groups, {1, -1}}, {500, S::KeyWithTask1}};
constexpr RuleStep kLevel12[] = {{200, S::Groups, {0, -1}}, {400, S::Groups, {1, -1}}, {500, S::Groups, {2, -1}},
                                 {700, S::Groups, {3, -1}}, {800, S::KeyWithTask1}};
constexpr RuleStep kLevel14[] = {
    {200, S::Groups, {0, -1}}, {500, S::Groups, {1, -1}}, {800, S::Groups, {2, -1}}, {1000, S::KeyWithTask1}};
constexpr RuleStep kLevel16[] = {{200, S::Groups, {0, -1}}, {400, S::Groups, {1, -1}}, {500, S::Groups, {2, -1}},
                                 {700, S::Groups, {3, -1}}, {800, S::KeyOnly}};

struct LevelRules {
    std::string_view scene;
    std::span<const RuleStep> steps;
};
// "Level3" has its one-time rule instead of a table (index 0).
const LevelRules kRules[] = {{"Level3", {}},         {"Level4", kLevel4},   {"Level6", kLevel6},
                             {"Level8", kLevel8},    {"Level10", kLevel10}, {"Level12", kLevel12},
                             {"Level14", kLevel14},  {"Level16", kLevel16}, {"Level18", kLevel16}};
constexpr int kLevel3 = 0;

}  // namespace

int PlayerController::DestructionRulesFor(std::string_view scene) {
    for (int i = 0; i < static_cast<int>(std::size(kRules)); ++i)
        if (kRules[i].scene == scene) return i;
    return -1;
}

void PlayerController::DestructionRules() {
    if (destructionRules_ < 0) return;
    if (destructionRules_ == kLevel3) {
        if (CountForDestrruction < 100 || !Level3TempBool) return;
        markers_.TurnTask2();
        engine::Debug::Log("Show The Map");
        Invoke(&PlayerController::CallExplosion, 3.5f);
        Level3TempBool = false;
        return;
    }
    for (const RuleStep& step : kRules[destructionRules_].steps) {
        if (CountForDestrruction < step.threshold) break;  // thresholds rise through the table
        if (step.kind == RuleStep::Groups) {
            for (int g : step.groups)
                if (g >= 0 && g < static_cast<int>(EnemyObjects.size()) && EnemyObjects[g])
                    EnemyObjects[g]->SetActive(true);
            continue;
        }
        // A key taken by the player is destroyed and stays gone (its removal at the end of the frame included).
        if (!KeyObject || KeyObject->destroyPending()) continue;
        if (step.kind == RuleStep::KeyWithTask1) markers_.TurnTask1();
        KeyObject->SetActive(true);
    }
}

void PlayerController::Award(int points, const engine::Ref<engine::GameObject>& popup, bool gated) {
    if (gated) {
        TempBoolForDestruction = false;
        Invoke(&PlayerController::MakeDestructionTrue, 1.0f);
    }
    CountForDestrruction += points;
    if (popup) popup->SetActive(true);
    Invoke(&PlayerController::MakePlusAmountFalse, 1.0f);
}

void PlayerController::SmallDestructionAward() { Award(10, PlusAmount, true); }
void PlayerController::LargeDestructionAward() { Award(100, PlusAmount1, true); }
void PlayerController::ThrowDestructionAward() { Award(100, PlusAmount1, false); }

void PlayerController::MakeDestructionTrue() { TempBoolForDestruction = true; }

void PlayerController::MakePlusAmountFalse() {
    if (PlusAmount1) PlusAmount1->SetActive(false);
    if (PlusAmount) PlusAmount->SetActive(false);
    // The label follows the score whichever popups the scene has (a scene without the small popup would
    // otherwise never show its score).
    if (DestroyedAmount) DestroyedAmount->text = fmt::format("${}", CountForDestrruction * 100);
}

void PlayerController::CallExplosion() { ShowAndLeaveBehind(Level3CarExplosion); }

}  // namespace game
