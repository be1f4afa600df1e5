#include "gameplay/hud/HudHold.h"

#include "engine/core/Engine.h"

namespace game {
namespace {

struct HudHoldState {
    std::vector<engine::Ref<engine::GameObject>> held;
};

HudHoldState& State() { return engine::Engine::Get().State<HudHoldState>(); }

}  // namespace

void HudHold::Hold(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    auto& held = State().held;
    held.clear();
    for (const auto& go : objects)
        if (go) {
            held.push_back(go);
            go->SetActive(false);
        }
}

void HudHold::Release() { State().held.clear(); }

bool HudHold::Holds(const engine::Ref<engine::GameObject>& go) {
    if (!go) return false;
    for (const auto& h : State().held)
        if (h == go) return true;
    return false;
}

void HudHold::Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (!go || (on && Holds(go))) return;
    go->SetActive(on);
}

}  // namespace game
