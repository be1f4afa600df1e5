// RegisterStoryScreens: registers the screens of the first-run road (the story slideshow, the dialogue scenes)
// and their staging pieces with the engine so content can name them. Called by app/ after the gameplay
// registration; idempotent.
//
// Dependency direction: frontend/ uses engine/ and gameplay/ (the sound controller); nothing in engine/ or
// gameplay/ includes frontend/.
#pragma once

namespace game {

void RegisterStoryScreens();

}  // namespace game
