/*
 * Adds the component to the UI system's list while it is enabled; the static lookup gives null
 * when there is no UI system.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem* EventSystem::current() {
    UiSystem* ui = Engine::Get().GetSubsystem<UiSystem>();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("pixelDragThreshold", pixelDragThreshold);
}

void EventSystem::OnEnable() { UiSystem::Get().AddEventSystem(*this); }
void EventSystem::OnDisable() { UiSystem::Get().RemoveEventSystem(*this); }

}  // namespace engine
