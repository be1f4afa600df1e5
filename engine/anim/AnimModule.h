// Registration of engine/anim: the Animator component, which content names as "Animator", and the Resources
// loader for AnimatorController (content/animators/<Name>.json). Called from RegisterEngineModules in
// engine/app; idempotent.
//
// Dependencies: engine/anim uses engine/core and engine/data (ContentProblem, ContentFile, Resources);
// nothing in the engine depends on it except engine/render (which poses figures from the current state) and
// engine/app. Root motion reaches a rigid body through Animator::SetBodyMover, which engine/app installs (it
// links both modules), so anim and physics do not depend on each other.
#pragma once

namespace engine {

void RegisterAnimModule();

}  // namespace engine
