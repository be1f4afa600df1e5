// The brawltown main loop: parses the command line, sets up the application services, registers the engine's
// and the game's components, loads the start scene and runs frames until the game quits or the --frames /
// --seconds limit is reached; writes --dump at exit.
#pragma once

#include "engine/app/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Registers every engine module's components and named methods (idempotent).
void RegisterEngineModules();

// Returns the process exit code: 0 on success, 1 on a runtime or content failure, 2 on bad command-line input.
int RunApp(const std::vector<std::string>& args, const std::function<void()>& registerGame);

// The --dump document of the current state (also used by tests).
std::string DumpState();

}  // namespace engine
