/*
 * One per-engine record keeps the hidden objects and the awaited enemy. Hold fills it, Release or
 * EnemyWoke empties it, and Show consults it before switching anything on.
 */
#include "gameplay/hud/HudHold.h"

#include "engine/core/Engine.h"

namespace game {
namespace {

struct HudHoldState {
    std::vector<engine::Ref<engine::GameObject>> held;
    engine::Ref<engine::GameObject> awaited;
};

HudHoldState& State() { return engine::Engine::Get().State<HudHoldState>(); }

}  // namespace

void HudHold::Hold(const std::vector<engine::Ref<engine::GameObject>>& objects,
                   engine::Ref<engine::GameObject> awaited) {
    auto& held = State().held;
    // Objects of an earlier hold are forgotten here, not shown again.
    held.clear();
    State().awaited = std::move(awaited);
    for (const auto& go : objects)
        if (go) {
            held.push_back(go);
            go->SetActive(false);
        }
}

// Only forgets the objects; the caller has to switch them on.
void HudHold::Release() {
    State().held.clear();
    State().awaited = nullptr;
}

void HudHold::EnemyWoke(const engine::Ref<engine::GameObject>& enemy) {
    HudHoldState& s = State();
    if (s.held.empty() || !enemy || enemy == s.awaited) return;
    std::vector<engine::Ref<engine::GameObject>> held;
    // The shared list is emptied before anything is switched on, so code that runs during
    // activation already finds no hold.
    held.swap(s.held);
    s.awaited = nullptr;
    for (const auto& go : held)
        if (go) go->SetActive(true);
}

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
