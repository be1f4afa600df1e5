// InternetHandler: the connectivity probe that opens the start-up chain. It fetches the probe page
// (ServiceSettings::probeUrl) and reports true when the request finished without an error before `timeOut`
// seconds of unscaled time; a probe still waiting then is abandoned and reports false, and its late answer is
// ignored. The action is called exactly once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"

#include <functional>

namespace game {

class InternetHandler : public engine::Behaviour {
    BT_OBJECT(InternetHandler, engine::Behaviour)
public:
    static engine::InstanceRef<InternetHandler> Instance;

    float timeOut = 10;
    float timer = 0;
    bool failed = false;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

    engine::Routine CheckInternetConnection(std::function<void(bool)> action);
};

}  // namespace game
