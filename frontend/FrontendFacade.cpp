/*
 * Keeps the one facade in a function-local static that starts as the base class, so Get works
 * before any Install.
 */
#include "frontend/FrontendFacade.h"

namespace game {

namespace {

std::unique_ptr<FrontendFacade>& Installed() {
    static std::unique_ptr<FrontendFacade> facade = std::make_unique<FrontendFacade>();
    return facade;
}

}  // namespace

FrontendFacade& FrontendFacade::Get() { return *Installed(); }

// The replaced facade is destroyed here, so references from an earlier Get must not be kept.
void FrontendFacade::Install(std::unique_ptr<FrontendFacade> facade) {
    Installed() = facade ? std::move(facade) : std::make_unique<FrontendFacade>();
}

}  // namespace game
