/*
 * Registers the five component types of the story and dialogue screens in one call, so a new
 * screen component of this group needs its line here.
 */
#include "frontend/screens/StoryScreens.h"

#include "engine/core/Engine.h"
#include "frontend/screens/AllPopUps.h"
#include "frontend/screens/OverlayFade.h"
#include "frontend/screens/PortraitView.h"
#include "frontend/screens/StageFigure.h"
#include "frontend/screens/StoryManager.h"

namespace game {

void RegisterStoryScreens() {
    engine::Register<StoryManager>();
    engine::Register<AllPopUps>();
    engine::Register<OverlayFade>();
    engine::Register<StageFigure>();
    engine::Register<PortraitView>();
}

}  // namespace game
