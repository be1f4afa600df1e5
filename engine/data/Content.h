// Start-up and tool entry points of the content module.
//
// Start-up, once the Engine exists (Application::dataPath() already set from --content):
//     std::string error;
//     if (!engine::LoadContent(error)) { print error; exit 1; }
// LoadContent reads settings.json, sets Application::productName/identifier/version, gives the SceneManager
// the build list and aliases, and installs the provider that builds scenes from content/scenes/<Name>.json.
#pragma once

#include "engine/data/ContentProblem.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// False (with every settings problem in `error`, one per line) when settings.json is missing or broken; the
// scene provider is installed either way, so code-registered scenes keep working.
bool LoadContent(std::string& error);

// A module's own content check for --check-content (the animation module reads every controller, the audio
// module the clip file): appends every problem to `problems`, against the file that holds it. Resources named
// at run time (a controller picked by the selected character) are only found this way.
using ContentCheck = std::function<void(std::vector<ContentProblem>& problems)>;
// Registering the same name again replaces the check (module registration may run more than once).
void RegisterContentCheck(const std::string& name, ContentCheck check);

// Every content file under `folder` of the content folder with extension `extension` ("" for any), as names
// relative to the folder without the extension ("UI/Button" for UI/Button.json), sorted.
std::vector<std::string> ContentFilesIn(const std::string& folder, const std::string& extension = ".json");

// Loads settings.json, every scene of the build list and every file under content/scenes/ and
// content/prefabs/, every text under content/text/, waking nothing, runs every added content check, and returns
// every problem found (each once).
std::vector<ContentProblem> CheckContent();
// The same for a check that returns its problems (a game's own tables): a RegisterContentCheck under `name`.
void AddContentCheck(const std::string& name, std::vector<ContentProblem> (*check)());
// --check-content: prints every problem to stderr and a summary to stdout; returns the exit code (0 when
// clean, 1 otherwise).
int RunContentCheck();

// The components of an object with their reflected fields, for --dump: [{"type": "Name", field: value, ...},
// ...] (the Transform is left out: the dump has the object's pose already).
nlohmann::json DumpComponents(const GameObject& go);

}  // namespace engine
