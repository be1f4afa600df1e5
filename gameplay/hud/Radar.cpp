/*
 * Shows radar markers by moving them between a drawn and an undrawn layer, so both markers of a
 * pair stay active. MapEnemyPos keeps its two marker lists in the order of trackedObjects1, and
 * the index is the only link between an object and its markers. Update picks the visible marker of
 * each pair, and RemoveMarkersOf empties pairs by that same index. The other components are
 * independent helpers that follow the player or mirror the state of another object.
 */
#include "gameplay/hud/Radar.h"

#include "engine/data/LayerMask.h"
#include "engine/render/Camera.h"


namespace game {

namespace {

void SetLayerDeep(engine::GameObject& go, int layer) {
    // Makes the repeated per-frame calls cheap, but takes a matching root to mean matching
    // children. Change the layers of a marker through this function only, or its children can be
    // left behind.
    if (go.layer() == layer) return;
    go.SetLayer(layer);
    for (int i = 0; i < go.transform().childCount(); ++i)
        if (engine::Transform* child = go.transform().GetChild(i)) SetLayerDeep(child->gameObject(), layer);
}

}  // namespace

void MapEnemyPos::Start() {
    iconLayer_ = engine::LayerMask::NameToLayer("EnemyIcon");
    invisibleLayer_ = engine::LayerMask::NameToLayer("Invisible");
    createradarobject();
}

void MapEnemyPos::createradarobject() {
    radarObject1.clear();
    borderobject1.clear();
    if (!MarkerTemplate) return;
    for (const auto& tracked : trackedObjects1) {
        // A tracked entry that is empty still gets its place in the lists (they stay index-aligned), but no
        // markers.
        if (!tracked) {
            radarObject1.emplace_back();
            borderobject1.emplace_back();
            continue;
        }
        const engine::Vector3 at = tracked->transform().position();
        engine::GameObject* inRange = engine::Instantiate(*MarkerTemplate, at, engine::Quaternion::identity());
        if (inRange && AiParentCar1) inRange->transform().SetParent(&AiParentCar1->transform(), true);
        radarObject1.emplace_back(inRange);
        // The edge marker gets no parent; Update places it in world space whenever it is shown.
        borderobject1.emplace_back(engine::Instantiate(*MarkerTemplate, at, engine::Quaternion::identity()));
    }
}

void MapEnemyPos::Update() {
    const engine::Vector3 centre = transform().position();
    for (size_t i = 0; i < radarObject1.size() && i < borderobject1.size(); ++i) {
        engine::GameObject* inRange = radarObject1[i].get();
        engine::GameObject* edge = borderobject1[i].get();
        if (!inRange || !edge) continue;
        const engine::Vector3 at = inRange->transform().position();
        // With a radius of 20, the centre at the origin and a marker at (30, 0, 40), the distance
        // is 50, the direction (0.6, 0, 0.8) and the edge marker lands at (12, 0, 16). A distance
        // of exactly 20 still counts as in range.
        if (engine::Vector3::Distance(at, centre) > SwitchDistance) {
            engine::Vector3 dir = at - centre;
            if (HelpTransform) {
                HelpTransform->LookAt(at);
                // The helper looks from its own position, so this equals the direction from the
                // centre only while the helper sits there.
                dir = HelpTransform->forward();
            }
            edge->transform().SetPosition(centre + dir.normalized() * SwitchDistance);
            SetLayerDeep(*edge, iconLayer_);
            SetLayerDeep(*inRange, invisibleLayer_);
        } else {
            SetLayerDeep(*edge, invisibleLayer_);
            SetLayerDeep(*inRange, iconLayer_);
        }
    }
}

void MapEnemyPos::Remove(size_t i) {
    if (i < radarObject1.size() && radarObject1[i]) engine::Destroy(radarObject1[i].get());
    if (i < borderobject1.size() && borderobject1[i]) engine::Destroy(borderobject1[i].get());
    // The slot is emptied and not erased, because erasing would shift later markers onto the wrong
    // tracked objects. Update skips the empty pair.
    if (i < radarObject1.size()) radarObject1[i] = {};
    if (i < borderobject1.size()) borderobject1[i] = {};
}

void MapEnemyPos::RemoveMarkersOf(const engine::GameObject& tracked) {
    // An object listed more than once loses each of its pairs. Remove checks the bounds itself, as
    // the marker lists are empty when there is no template.
    for (MapEnemyPos* radar : engine::FindObjectsOfType<MapEnemyPos>())
        for (size_t i = 0; i < radar->trackedObjects1.size(); ++i)
            if (radar->trackedObjects1[i].get() == &tracked) radar->Remove(i);
}

void MapEnemyPos::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("trackedObjects1", trackedObjects1);
    r("MarkerTemplate", MarkerTemplate);
    r("AiParentCar1", AiParentCar1);
    r("SwitchDistance", SwitchDistance);
    r("HelpTransform", HelpTransform);
}

void RadarFollow::LateUpdate() {
    if (!PlayerObj) PlayerObj = engine::GameObject::Find("Player");
    if (!PlayerObj) return;
    const engine::Vector3 p = PlayerObj->transform().position();
    const engine::Vector3 me = transform().position();
    // Only x and z follow the player; the object keeps its own height.
    transform().SetPosition({p.x, me.y, p.z});
}

void ViewWithFrame::LateUpdate() {
    auto* view = GetComponent<engine::Camera>();
    if (!view) return;
    // A missing frame counts as hidden, and a hidden parent of the frame hides the view too.
    const bool shown = Frame && Frame->activeInHierarchy();
    if (view->enabled() != shown) view->SetEnabled(shown);
}

void ViewWithFrame::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Frame", Frame);
}

// The step is per frame and not per second: 60 frames a second give 300 degrees, 30 give 150.
void arrowrotate::Update() { transform().Rotate(engine::Vector3(0, 0, 1), 5.0f); }

void ArrowDestroyer::Update() {
    if (Arrow && (!Refobj || !Refobj->activeInHierarchy())) Arrow->SetActive(false);
}

void ArrowDestroyer::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Refobj", Refobj);
    r("Arrow", Arrow);
}

}  // namespace game
