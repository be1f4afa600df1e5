// ActivatingProps: shows the weapon, hat, sun glasses and mask that the customisation screen equipped for the
// active character. Every item object is hidden as loaded; at start, for each of the four item keys of
// character "SelectedChar", a value v > 0 switches on element v - 1 of its list. Nothing is switched off, and a
// number beyond its list shows nothing for that item only.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

class ActivatingProps : public engine::Behaviour {
    BT_OBJECT(ActivatingProps, engine::Behaviour)
public:
    // Element k is item number k + 1.
    std::vector<engine::Ref<engine::GameObject>> Weapons;
    std::vector<engine::Ref<engine::GameObject>> Hats;
    std::vector<engine::Ref<engine::GameObject>> SunGlasses;
    std::vector<engine::Ref<engine::GameObject>> Masks;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
