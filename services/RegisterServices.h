// Registers the service layer's components and named methods (idempotent); app/ calls it beside the game's
// own registration.
#pragma once

namespace game {
void RegisterServices();
}
