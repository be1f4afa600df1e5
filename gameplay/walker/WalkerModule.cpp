/*
 * Makes one Register call per walker component, so a new component type in this module needs its
 * own line here.
 */
#include "gameplay/walker/WalkerModule.h"

#include "gameplay/walker/ThirdPersonCharacter.h"
#include "gameplay/walker/ThirdPersonUserControl.h"

namespace game {

void RegisterWalker() {
    engine::Register<ThirdPersonCharacter>();
    engine::Register<ThirdPersonUserControl>();
}

}  // namespace game
