// WatchToUnlockWeapon: the video button of a locked character on the character-selection screen. Touching it
// plays a rewarded video with the unlock placement; each video watched to the end counts towards the
// character, and after `TotalViews` of them the character is owned ("Player<N>Buyed" 1).
//
// The count of watched videos is kept per character in the preferences ("Player<N>UnlockVideosWatched"), so
// leaving the screen or the game part-way keeps what was watched; `TotalViews` reads the videos still to watch
// (the value set on the button less the stored count). A video counts for the character whose button started
// it: the grant travels with the show, and when the screen is gone by the time the video ends the count is
// still stored (and the character unlocked) without the button.
//
// Once a character is unlocked the screen's `CharSelection` redraws its buttons (`CheckLock`). The button's
// own Button binds its click to `Touch`, so the press looks and sounds like every other button.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class WatchToUnlockWeapon : public engine::Behaviour {
    BT_OBJECT(WatchToUnlockWeapon, engine::Behaviour)
public:
    int TotalViews = 3;  // videos still to watch
    int PlayerNum = 3;   // the character this button unlocks, 3..9
    engine::Ref<engine::Text> WatchText;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;

    // The touch: plays a video for this character (nothing without the facade).
    void Touch();
    // One finished video for this button's character.
    void CheckCount();

    // Counts one finished video for character `playerNum` that needs `required` in all: stores the count,
    // unlocks the character when it is reached and tells the player; returns the videos still to watch.
    static int CountVideo(int playerNum, int required);

private:
    void SetLabel();
    bool ValidCharacter() const;
    int required_ = 0;  // the value set on the button: videos needed in all
};

}  // namespace game
