// MediationAd: the menu's coin-video button; "MediationAd" plays a rewarded video for 500 coins.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ButtonActionTable.h"

#include <string>

namespace game {

class MediationAd : public engine::Behaviour {
    BT_OBJECT(MediationAd, engine::Behaviour)
public:
    void ButtonActions(std::string ClickedBtn);
    static const engine::ButtonActionTable<MediationAd>& Actions();
    static void RegisterMethods(engine::MethodTable& m);

private:
    void OnMediationAd();
};

}  // namespace game
