// The loaders that bring a template from the resource folder into the running scene. None removes what it made.
//   InstObjects  an "Oildrum" at its object's position, upright, at start and then every 4 s (InstObj);
//   LoadBullet   a "Bullet" at its object's position and rotation, at start and then every 4 s (InstObj);
//   LoadFromRes  one "StreetProps" group at a fixed place in the world, 4 s after start (Load).
// A template missing from the resources spawns nothing (the resource loader warns about it).
#pragma once

#include "engine/core/Component.h"

namespace game {

class InstObjects : public engine::Behaviour {
    BT_OBJECT(InstObjects, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;
    void InstObj();
};

class LoadBullet : public engine::Behaviour {
    BT_OBJECT(LoadBullet, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;
    void InstObj();
};

class LoadFromRes : public engine::Behaviour {
    BT_OBJECT(LoadFromRes, engine::Behaviour)
public:
    // Where the street props appear (world position, upright).
    static constexpr engine::Vector3 kStreetPropsAt{-167.9558f, 45.87109f, -80.95264f};

    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;
    void Load();
};

}  // namespace game
