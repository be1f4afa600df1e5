/*
 * Answers time queries from the clock the Engine owns; SetTimeScale is the one function here that
 * writes to it. deltaTime and time switch to the fixed-step values while inFixedStep is set.
 * realtimeSinceStartup reads the steady clock instead, so it ignores the time scale and needs no
 * Engine.
 */
#include "engine/core/Engine.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
using SteadyClock = std::chrono::steady_clock;
// Read at static initialisation: realtimeSinceStartup counts from the start of the process.
const SteadyClock::time_point g_startup = SteadyClock::now();
}  // namespace

namespace detail {
double ScaledTimeNow() { return Engine::Get().clock.time; }
double RealtimeNow() { return std::chrono::duration<double>(SteadyClock::now() - g_startup).count(); }
}  // namespace detail

float Time::deltaTime() {
    auto& k = Engine::Get().clock;
    return k.inFixedStep ? k.fixedDeltaTime : k.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Get().clock.unscaledDeltaTime; }
float Time::time() {
    auto& k = Engine::Get().clock;
    return static_cast<float>(k.inFixedStep ? k.fixedTime : k.time);
}
float Time::unscaledTime() { return static_cast<float>(Engine::Get().clock.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(detail::RealtimeNow()); }
float Time::fixedDeltaTime() { return Engine::Get().clock.fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(Engine::Get().clock.fixedTime); }
float Time::timeScale() { return Engine::Get().clock.timeScale; }
// A NaN also ends up as 0: std::max keeps its first argument when the comparison 0 < s is false.
void Time::SetTimeScale(float s) { Engine::Get().clock.timeScale = std::max(0.0f, s); }
int Time::frameCount() { return Engine::Get().clock.frameCount; }
float Time::maximumDeltaTime() { return Engine::Get().clock.maximumDeltaTime; }

}  // namespace engine
