/*
 * Schedules timed calls at start, each of which looks up its template by name and instantiates it
 * if found. The lookup is repeated on every turn, so no loader keeps a pointer to a template
 * between turns.
 */
#include "gameplay/effects/ResourceLoaders.h"

#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"

namespace game {

namespace {

// The template `name` from the resources, or null (the loader reports a missing prefab itself).
engine::GameObject* Template(const char* name) { return engine::Resources::Load<engine::GameObject>(name).get(); }

}  // namespace

void InstObjects::RegisterMethods(engine::MethodTable& m) { m.Add("InstObj", &InstObjects::InstObj); }

// The first argument is the delay and the second the period, so the drums come at 0, 4, 8 s and so
// on.
void InstObjects::Start() { InvokeRepeating(&InstObjects::InstObj, 0, 4); }

void InstObjects::InstObj() {
    if (engine::GameObject* t = Template("Oildrum"))
        engine::Instantiate(*t, transform().position(), engine::Quaternion::identity());
}

void LoadBullet::RegisterMethods(engine::MethodTable& m) { m.Add("InstObj", &LoadBullet::InstObj); }

void LoadBullet::Start() { InvokeRepeating(&LoadBullet::InstObj, 0, 4); }

// Passes on this object's rotation, unlike the drums, because a projectile flies along its own
// forward axis.
void LoadBullet::InstObj() {
    if (engine::GameObject* t = Template("Bullet"))
        engine::Instantiate(*t, transform().position(), transform().rotation());
}

void LoadFromRes::RegisterMethods(engine::MethodTable& m) { m.Add("Load", &LoadFromRes::Load); }

// Invoke, not InvokeRepeating: the props are made a single time.
void LoadFromRes::Start() { Invoke(&LoadFromRes::Load, 4); }

void LoadFromRes::Load() {
    if (engine::GameObject* t = Template("StreetProps"))
        engine::Instantiate(*t, kStreetPropsAt, engine::Quaternion::identity());
}

}  // namespace game
