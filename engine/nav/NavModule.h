// Registration of engine/nav: the components content can name (NavMeshAgent). Called from
// RegisterEngineModules in engine/app.
#pragma once

namespace engine {

// Idempotent.
void RegisterNavModule();

}  // namespace engine
