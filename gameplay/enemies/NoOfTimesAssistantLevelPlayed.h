// NoOfTimesAssistantLevelPlayed: placed in the assistant and boss levels. Sets how hard the assistant hits from
// how many earlier runs of the level ended in a death, hides the HUD until the player walks up to the
// assistant, then pauses on a "Continue" button.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

class NoOfTimesAssistantLevelPlayed : public engine::Behaviour {
    BT_OBJECT(NoOfTimesAssistantLevelPlayed, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Asistant;
    std::vector<engine::Ref<engine::GameObject>> ButtonsObj;
    engine::Ref<engine::GameObject> Mapobj, FirstCam, ContinueBtn;
    engine::Ref<engine::GameObject> PlayerObj;
    float Distance = 0;
    bool TempBool = true;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ButtonActions(std::string buttonName);
    void MakePauseTrue();

    // The damage per hit of the assistant for a scene and its death count; false for other scenes.
    static bool StaminaFor(const std::string& scene, int deaths, float& stamina);
};

}  // namespace game
