#include "services/core/RequestWait.h"

#include "engine/core/Engine.h"

#include <chrono>
#include <thread>

namespace game {

void BlockWhileHeadless(const engine::WebRequest& req, float seconds) {
    // Fixed-step runs (--headless, --screenshot, tests) are the ones that outrun the network.
    if (!engine::Engine::Exists() || !engine::Engine::Get().config().headless) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!req.isDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace game
