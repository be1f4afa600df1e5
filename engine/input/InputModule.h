// Registration of engine/input. Input has no components (its state lives in the engine's InputSystem), so
// there is nothing for content to name; the function exists so that engine/app registers every module the
// same way. Idempotent.
//
// Dependencies: engine/input uses engine/core and engine/data (ContentSettings for the named axes). The UI
// module uses it (pointer input) and installs ScriptedInput::SetPressHandler; the SDL window feeds it through
// FeedSdlEvent.
#pragma once

namespace engine {

void RegisterInputModule();

}  // namespace engine
