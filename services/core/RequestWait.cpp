#include "services/core/RequestWait.h"

#include "engine/core/Application.h"

#include <chrono>
#include <thread>

namespace game {

void BlockWhileHeadless(const engine::WebRequest& req, float seconds) {
    if (!engine::Application::isHeadless) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!req.isDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace game
