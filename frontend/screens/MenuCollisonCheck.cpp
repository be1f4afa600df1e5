/*
 * Filters trigger entries by object name and passes a match to the sound controller, if there is
 * one.
 */
#include "frontend/screens/MenuCollisonCheck.h"

#include "engine/physics/Collider.h"
#include "frontend/ScreenUtil.h"
#include "gameplay/audio/SoundController.h"

namespace game {

void MenuCollisonCheck::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "SoundChecker") return;
    if (SoundController* s = screen::Sound()) s->PlaymenuHitSund();
}

}  // namespace game
