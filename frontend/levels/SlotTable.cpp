/*
 * Answers what a slot opens by combining a fixed scene table with the player's saved progress.
 * Destination checks the range, then asks DialogueDue, which reads the gate key picked by
 * GateKeyOf, and otherwise falls back to SceneOf. Nothing here writes a key, so asking leaves the
 * gates as they are.
 */
#include "frontend/levels/SlotTable.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frontend/FrontendKeys.h"

namespace game {

namespace {

constexpr const char* kScenes[FrontendKeys::kSlots] = {
    "Level1",  "Level2",  "Level3",  "Level4",  "AssistantLevel1",
    "Level5",  "Level6",  "Level7",  "Level8",  "AssistantLevel2",
    "Level9",  "Level10", "Level11", "Level12", "AssistantLevel3",
    "Level13", "Level14", "Level15", "Level16", "AssistantLevel4",
    "Level17", "Level18", "Level19", "Level20", "BossLevel",
};

bool InRange(int slot) { return slot >= 1 && slot <= FrontendKeys::kSlots; }

}  // namespace

// Slots count from 1 and the array from 0: slot 6 reads kScenes[5], "Level5".
const char* SlotTable::SceneOf(int slot) { return InRange(slot) ? kScenes[slot - 1] : ""; }

const char* SlotTable::GateKeyOf(int slot) {
    switch (slot) {
        case 6:
            return FrontendKeys::SecondAsstdone;
        case 11:
            return FrontendKeys::ThirdAsstdone;
        case 16:
            return FrontendKeys::FourthAsstdone;
        case 21:
            return FrontendKeys::BossAsst;
        default:
            return nullptr;
    }
}

bool SlotTable::DialogueDue(int slot) {
    if (slot == 1) return engine::PlayerPrefs::GetInt(FrontendKeys::IsIntroDone) == 1;
    const char* gate = GateKeyOf(slot);
    // Slots without a gate give null and end here as not due, before a key is read.
    return gate && engine::PlayerPrefs::GetInt(gate) <= 0;
}

std::string SlotTable::Destination(int slot) {
    if (!InRange(slot)) return {};
    if (DialogueDue(slot) && engine::SceneManager::Exists(kDialogueScene)) return kDialogueScene;
    return SceneOf(slot);
}

}  // namespace game
