#include "engine/ui/UiModule.h"

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RegisterUiModule() {
    Register<RectTransform>();
    Register<Canvas>();
    Register<CanvasScaler>();
    Register<CanvasGroup>();
    Register<Graphic>();
    Register<Image>();
    Register<Text>();
    Register<Mask>();
    Register<Selectable>();
    Register<Button>();
    Register<Toggle>();
    Register<ToggleGroup>();
    Register<Dropdown>();
    Register<ScrollRect>();
    Register<EventSystem>();
    // Scripted "press" events click UI objects through the same routing as a finger.
    // Without a UI system there is no canvas and nothing to press (and making one from inside the input poll
    // would add a subsystem while the engine walks them).
    ScriptedInput::SetPressHandler([](GameObject& target) {
        auto* ui = Engine::Get().GetSubsystem<UiSystem>();
        return ui && ui->Press(target);
    });
}

}  // namespace engine
