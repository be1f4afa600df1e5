/*
 * Passes the component types of the screens around the levels to engine::Register, one call per
 * type, grouped by the area they serve. The function takes no input and keeps no state of its own,
 * so its whole effect lies in those calls.
 */
#include "frontend/RegisterFrontend.h"

#include "engine/core/Engine.h"
#include "frontend/characters/CharSelection.h"
#include "frontend/characters/CharSetUpScript.h"
#include "frontend/characters/Turntable.h"
#include "frontend/characters/WatchToUnlockWeapon.h"
#include "frontend/levels/CountUpText.h"
#include "frontend/levels/LevelCompleteScript.h"
#include "frontend/levels/LevelFailScript.h"
#include "frontend/levels/LevelSelection.h"
#include "frontend/levels/LevelSelectionNew.h"
#include "frontend/levels/LevelUpScript.h"
#include "frontend/screens/AllPopUps.h"
#include "frontend/screens/CutSceneVoice.h"
#include "frontend/screens/Kidnap1Sound.h"
#include "frontend/screens/LoadMainMenu.h"
#include "frontend/screens/LoadNextScene.h"
#include "frontend/screens/Loading.h"
#include "frontend/screens/MenuCollisonCheck.h"
#include "frontend/screens/MenuScript.h"
#include "frontend/screens/OverlayFade.h"
#include "frontend/screens/PortraitView.h"
#include "frontend/screens/SceneLoader.h"
#include "frontend/screens/SettingsScript.h"
#include "frontend/screens/StageFigure.h"
#include "frontend/screens/StoryManager.h"
#include "frontend/screens/nap2SoundKid.h"

namespace game {

// Nothing here records that the function has run, so a second call repeats every registration. A
// new component needs both its header included above and a line in the matching group, because the
// type is named as a template argument.
void RegisterFrontend() {
    // Splash, loading and timed switches, menu, settings and the sound triggers.
    engine::Register<LoadMainMenu>();
    engine::Register<Loading>();
    engine::Register<LoadNextScene>();
    engine::Register<SceneLoader>();
    engine::Register<MenuScript>();
    engine::Register<SettingsScript>();
    engine::Register<MenuCollisonCheck>();
    engine::Register<CutSceneVoice>();
    engine::Register<Kidnap1Sound>();
    engine::Register<nap2SoundKid>();
    // Level selection and results.
    engine::Register<LevelSelectionNew>();
    // LevelSelection and LevelSelectionNew are separate types, and each has its own registration;
    // neither line covers the other.
    engine::Register<LevelSelection>();
    engine::Register<LevelCompleteScript>();
    engine::Register<LevelFailScript>();
    engine::Register<LevelUpScript>();
    engine::Register<CountUpText>();
    // Characters.
    engine::Register<CharSelection>();
    engine::Register<CharSetUpScript>();
    engine::Register<Turntable>();
    engine::Register<WatchToUnlockWeapon>();
    // The first-run story slideshow, the dialogue scenes and their staging pieces.
    engine::Register<StoryManager>();
    engine::Register<AllPopUps>();
    engine::Register<OverlayFade>();
    engine::Register<StageFigure>();
    engine::Register<PortraitView>();
}

}  // namespace game
