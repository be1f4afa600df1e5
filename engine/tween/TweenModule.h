// Registration of engine/tween. Tweens are not components (they live in the engine's TweenSystem), so there
// is nothing for content to name; the function exists so that engine/app registers every module the same way.
// Idempotent.
//
// Dependencies: engine/tween uses engine/core only; nothing in the engine depends on it except engine/app.
#pragma once

namespace engine {

void RegisterTweenModule();

}  // namespace engine
