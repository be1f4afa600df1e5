// SlotTable: the 25 level slots of the campaign and the scene each one opens, with the dialogue gates of the
// first level of each chapter (slots 1, 6, 11, 16, 21). Used by level selection, the fail screen's "Retry"
// and the dialogue scene (the level a chapter's dialogue leads on to); the one copy of the slots' scenes.
//
// Gates: slots 6, 11, 16 and 21 open "AllPopUpScene" while their gate key is 0 (a value above 0 counts as
// seen). Slot 1 is the reverse: it opens the dialogue while "IsIntroDone" is exactly 1 (intro won, first
// chapter not yet told).
//
// Decision: a build without "AllPopUpScene" opens the slot's level itself at a closed gate (the gate stays
// closed); a level scene that is not in the build yet is caught by the loading screen, which opens the menu.
#pragma once

#include <string>

namespace game {

struct SlotTable {
    static constexpr const char* kDialogueScene = "AllPopUpScene";

    // The level scene of slot 1..25; empty outside that range.
    static const char* SceneOf(int slot);
    // The gate key of a gated slot (slots 6, 11, 16, 21), or null.
    static const char* GateKeyOf(int slot);
    // Whether the slot's dialogue is still due (by the keys as they are now).
    static bool DialogueDue(int slot);
    // What entering the slot opens: the dialogue scene while its gate sends the player there (and the scene
    // exists), else the slot's level scene; empty outside 1..25.
    static std::string Destination(int slot);
};

}  // namespace game
