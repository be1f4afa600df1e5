// Game clock. `deltaTime` is scaled (and equals fixedDeltaTime inside FixedUpdate); the time scale is global and
// survives scene loads. At time scale 0, Update and LateUpdate still run with deltaTime 0 while physics, fixed
// steps, invokes, scaled routine waits, tweens and animators wait.
#pragma once

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static int frameCount();
    // Largest scaled step a frame may take (a long hitch is not simulated in one piece).
    static float maximumDeltaTime();
};

}  // namespace engine
