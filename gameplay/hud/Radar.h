// The level's radar map.
//
// MapEnemyPos (on the radar's centre): gives each tracked object two markers made from `MarkerTemplate`, an
// in-range one placed once where the object stood (under `AiParentCar1`) and an edge one. Every frame the
// in-range marker is drawn (layer "EnemyIcon") while it lies within `SwitchDistance` of the centre; beyond it the
// edge marker is drawn instead, pinned to the circle of that radius in the marker's direction. The radar view is
// a camera that draws "EnemyIcon" and not "Invisible". `RemoveMarkersOf` drops a tracked object's markers at once
// (a health box or key that was taken).
//
// RadarFollow keeps the radar's centre over the player (found by the name "Player"), so the radar view turns
// with nothing and moves with the character. ViewWithFrame shows a map view (the camera on its object, drawing
// into a corner of the screen) while its frame on the HUD (`Frame`) shows: hiding the map, or the whole HUD,
// hides the view.
//
// arrowrotate spins its object 5 degrees about its own z axis every frame; ArrowDestroyer hides `Arrow` for
// good once `Refobj` is inactive or gone; PointerDownScript keeps a pressed flag for its control.
//
// Depends on engine/core and engine/data (layer names).
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Camera;
}

namespace game {

class MapEnemyPos : public engine::Behaviour {
    BT_OBJECT(MapEnemyPos, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> trackedObjects1;
    engine::Ref<engine::GameObject> MarkerTemplate;
    engine::Ref<engine::GameObject> AiParentCar1;
    float SwitchDistance = 20;
    engine::Ref<engine::Transform> HelpTransform;
    std::vector<engine::Ref<engine::GameObject>> radarObject1, borderobject1;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    void createradarobject();
    // Removes the markers of `tracked` from every radar of the level.
    static void RemoveMarkersOf(const engine::GameObject& tracked);

private:
    void Remove(size_t i);
    int iconLayer_ = 0, invisibleLayer_ = 0;
};

class RadarFollow : public engine::Behaviour {
    BT_OBJECT(RadarFollow, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> PlayerObj;
    void LateUpdate() override;
};

class ViewWithFrame : public engine::Behaviour {
    BT_OBJECT(ViewWithFrame, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Frame;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};

class arrowrotate : public engine::Behaviour {
    BT_OBJECT(arrowrotate, engine::Behaviour)
public:
    void Update() override;
};

class ArrowDestroyer : public engine::Behaviour {
    BT_OBJECT(ArrowDestroyer, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Refobj, Arrow;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

class PointerDownScript : public engine::Behaviour {
    BT_OBJECT(PointerDownScript, engine::Behaviour)
public:
    bool pressing = false;
    void OnPointerEnter(const engine::PointerEventData&) override { pressing = true; }
    void OnPointerUp(const engine::PointerEventData&) override { pressing = false; }
};

}  // namespace game
