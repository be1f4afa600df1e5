// CharacterTable: the facts about each playable character that the level's scripts would otherwise decide by
// character number, read from content/characters.json:
//
//     {"characters": [
//       {"number": 1, "voice": "Male", "jumpSound": false, "airCamera": "Orbit", "anyWeaponFlagArms": true},
//       ...
//     ]}
//
// - `voice`: the hurt sound the player makes (SoundController's male, female or robot hit sound; "None":
// silent).
// - `jumpSound`: the jump button plays the jump sound for this character.
// - `airCamera`: what the main camera does while the character is airborne: "Orbit" switches to the orbit
// camera,
//   "Follow" keeps the follow camera.
// - `anyWeaponFlagArms`: the armed animator is chosen for any non-zero "IsPlayer<n>SelectedWeapon"; otherwise
//   only for exactly 1 (another non-zero value keeps the scene's controller).
// Every field but `number` is optional and defaults as in CharacterFacts.
//
// The file is read once per running game, on first use; its problems are logged as errors then (and reported
// by
// --check-content, through the check RegisterPlayer adds). A character the table does not list is nobody: the
// scripts do for it what they do for a selection outside the known characters.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/data/ContentProblem.h"

#include <vector>

namespace game {

struct CharacterFacts {
    enum class Voice { None, Male, Female, Robot };
    enum class AirCamera { Follow, Orbit };

    int number = 0;
    Voice voice = Voice::None;
    bool jumpSound = false;
    AirCamera airCamera = AirCamera::Follow;
    bool anyWeaponFlagArms = false;

    void Reflect(engine::Reflector& r);
};

class CharacterTable {
  public:
    // The facts of character `number`, or null when the table does not list it.
    static const CharacterFacts* Find(int number);
    // The facts of the selected character ("SelectedChar"), or null.
    static const CharacterFacts* Selected();
    // Reads content/characters.json afresh and returns every problem in it (for --check-content).
    static std::vector<engine::ContentProblem> Check();
};

}  // namespace game
