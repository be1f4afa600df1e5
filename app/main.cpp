// The brawltown executable: the engine's main loop with the game's components registered.
#include "engine/app/App.h"
#include "frontend/screens/StoryScreens.h"
#include "gameplay/RegisterGame.h"
#include "services/RegisterServices.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::RunApp(args, [] {
        game::RegisterGame();
        game::RegisterServices();
        game::RegisterStoryScreens();
    });
}
