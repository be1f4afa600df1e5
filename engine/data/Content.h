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

#include <string>
#include <vector>

namespace engine {

class GameObject;

// False (with every settings problem in `error`, one per line) when settings.json is missing or broken; the
// scene provider is installed either way, so code-registered scenes keep working.
bool LoadContent(std::string& error);

// Loads settings.json, every scene of the build list and every file under content/scenes/ and
// content/prefabs/, waking nothing, runs every added content check, and returns every problem found (each once).
std::vector<ContentProblem> CheckContent();
// Adds a check of content files the engine does not know (a game's own tables), run by CheckContent. Called
// from a module's registration; adding the same `name` again replaces the check.
using ContentCheck = std::vector<ContentProblem> (*)();
void AddContentCheck(const std::string& name, ContentCheck check);
// --check-content: prints every problem to stderr and a summary to stdout; returns the exit code (0 when
// clean, 1 otherwise).
int RunContentCheck();

// The components of an object with their reflected fields, for --dump: [{"type": "Name", field: value, ...},
// ...] (the Transform is left out: the dump has the object's pose already).
nlohmann::json DumpComponents(const GameObject& go);

}  // namespace engine
