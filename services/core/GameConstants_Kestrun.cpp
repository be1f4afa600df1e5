#include "services/core/GameConstants_Kestrun.h"

#include "engine/core/Application.h"

namespace game {

// Made from the current data path on each call: tests and --data-dir set it before any service starts, and
// a path fixed at first use would outlive the folder it named.
std::string GameConstants_Kestrun::LocalGameDataPath() {
    return engine::Application::persistentDataPath() + "/GameData.dat";
}

}  // namespace game
