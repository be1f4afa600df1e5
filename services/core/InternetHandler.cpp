#include "services/core/InternetHandler.h"

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "services/core/RequestWait.h"
#include "services/core/ServiceSettings.h"

namespace game {

engine::InstanceRef<InternetHandler> InternetHandler::Instance;

void InternetHandler::Awake() { Instance = this; }

void InternetHandler::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("timeOut", timeOut);
}

engine::Routine InternetHandler::CheckInternetConnection(std::function<void(bool)> action) {
    engine::WebRequestOptions options;
    options.timeoutSeconds = timeOut + 1;  // our own cut-off below decides; this only ends the worker
    options.maxBytes = 256u << 10;
    auto req = engine::WebRequest::Get(ServiceSettings::probeUrl(), options);
    BlockWhileHeadless(*req, timeOut);
    // Unscaled time: the probe's cut-off must hold even if something has set the time scale to 0.
    while (!req->isDone()) {
        if (timer > timeOut) {
            failed = true;
            break;
        }
        timer += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    const bool connected = !failed && req->isDone() && req->error().empty();
    if (failed) req->Abort();
    if (action) action(connected);
}

}  // namespace game
