/*
 * Registers NavMeshAgent as a component type through core's Register template.
 */
#include "engine/nav/NavModule.h"

#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

void RegisterNavModule() { Register<NavMeshAgent>(); }

}  // namespace engine
