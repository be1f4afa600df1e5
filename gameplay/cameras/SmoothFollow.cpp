/*
 * Picks the selected character's camera target once in Start, then places the camera every
 * LateUpdate through the static Follow. Follow keeps no state: it reads the camera's current
 * heading and height back from its transform and eases from there, so anything else that moves the
 * camera also changes where the next frame starts.
 */
#include "gameplay/cameras/SmoothFollow.h"

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/player/PlayerKeys.h"

#include <fmt/format.h>

namespace game {

void SmoothFollow::Start() {
    const int n = PlayerKeys::SelectedCharacter();
    // Outside 1 to 9 the scene's own target stays; 3 looks for "Player3Cube".
    if (n < 1 || n > 9) return;
    // A level without that character's target keeps the scene's target rather than losing the camera.
    if (engine::GameObject* cube = engine::GameObject::Find(fmt::format("Player{}Cube", n)))
        target = &cube->transform();
}

void SmoothFollow::LateUpdate() {
    // Both values are overwritten each frame, so distance and height set in the scene or by other
    // code have no effect on this camera.
    if (engine::PlayerPrefs::GetInt(PlayerKeys::LiftedTheObject) == 1) {
        distance = 4;
        height = ThrowLevel ? 3 : 2;
    } else {
        distance = 1.8f;
        height = 0.6f;
    }
    if (!target) return;
    Follow(transform(), *target, distance, height, rotationDamping, heightDamping, engine::Time::deltaTime());
}

void SmoothFollow::Follow(engine::Transform& camera, const engine::Transform& target, float distance,
                          float height, float rotationDamping, float heightDamping, float dt) {
    const float wantedHeading = target.eulerAngles().y;
    const float wantedHeight = target.position().y + height;
    // LerpAngle takes the shorter way round, so 350 -> 10 degrees turns through 0.
    const float heading = engine::Mathf::LerpAngle(camera.eulerAngles().y, wantedHeading, rotationDamping * dt);
    // Eases by a share of the gap: damping 3 at 0.02 s moves 6% of the way.
    const float y = engine::Mathf::Lerp(camera.position().y, wantedHeight, heightDamping * dt);
    // Runs along the heading, and subtracting it puts the camera behind the target: heading 0 and
    // distance 1.8 with the target at z 10 give z 8.2.
    const engine::Vector3 back = engine::Quaternion::Euler(0, heading, 0) * engine::Vector3::forward() * distance;
    engine::Vector3 pos = target.position() - back;
    // Replaces the target's height with the eased one, which already includes the height offset.
    pos.y = y;
    camera.SetPosition(pos);
    // Comes last because the view direction depends on the final position.
    camera.LookAt(target);
}

void SmoothFollow::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("target", target);
    r("distance", distance);
    r("height", height);
    r("rotationDamping", rotationDamping);
    r("heightDamping", heightDamping);
    r("ThrowLevel", ThrowLevel);
}

}  // namespace game
