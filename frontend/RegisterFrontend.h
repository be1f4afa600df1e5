// RegisterFrontend: registers the screens around the levels (splash, loading, menu, settings, character
// selection and customisation, level selection, results, the first-run story and dialogue scenes) with the
// engine so content can name them. Called
// by app/ after the gameplay registration; idempotent.
//
// Dependency direction: frontend/ uses engine/ and gameplay/ (the sound controller, the player's keys and
// item lists); nothing in engine/ or gameplay/ includes frontend/.
#pragma once

namespace game {

void RegisterFrontend();

}  // namespace game
