/*
 * Turns each impact into a scaled vector in the object's own frame and offers a routine that dents
 * a mesh along it. Start first gathers the mesh filters and then copies their vertices, in that
 * order because the copy runs over the gathered list. OnCollisionEnter overwrites localVector, and
 * DeformMesh reads it, so a dent follows the latest impact that passed the handler's checks.
 */
#include "gameplay/missions/DamaeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <cmath>

namespace game {

namespace {

engine::Vector3 RandomUnitVector() {
    // Rejection sampling inside the unit ball gives a uniform direction.
    for (int i = 0; i < 16; ++i) {
        const engine::Vector3 v(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
        const float m = v.magnitude();
        // Points outside the ball are thrown away because the cube's corners would favour diagonal
        // directions; very short vectors are too, as dividing by their length is unreliable.
        if (m > 1e-3f && m <= 1) return v / m;
    }
    // The ball fills about 52% of the cube, so sixteen misses in a row happen roughly 7 times in a
    // million calls.
    return engine::Vector3::up();
}

}  // namespace

void DamaeController::Start() {
    DamageInit();
    LoadOriginalMeshData();
}

void DamaeController::DamageInit() {
    // Also keeps a repeated call from adding the same filters twice.
    if (!deformableMeshFilters.empty()) return;
    for (engine::MeshFilter* f : GetComponentsInChildren<engine::MeshFilter>(true)) deformableMeshFilters.emplace_back(f);
}

void DamaeController::LoadOriginalMeshData() {
    originalMeshData.clear();
    originalMeshData.reserve(deformableMeshFilters.size());
    for (const auto& f : deformableMeshFilters) {
        const auto& mesh = f ? f->sharedMesh() : nullptr;
        // A missing mesh still gets an entry, so index i means the same filter in both lists.
        originalMeshData.push_back(mesh ? mesh->vertices() : std::vector<engine::Vector3>{});
    }
}

void DamaeController::OnCollisionEnter(const engine::Collision& collision) {
    if (!useDamage || collision.gameObject().CompareTag("Player") || collision.contactCount() == 0) return;
    const engine::Vector3 n = collision.contacts()[0].normal;
    // With up at (0, 1, 0), a normal of (1, 0, 0) weighs 1, (0.6, 0.8, 0) weighs 0.2 and (0, -1,
    // 0) weighs 0.
    const float sideOn = 1 - std::fabs(engine::Vector3::Dot(transform().up(), n));
    const engine::Vector3 v = collision.relativeVelocity() * sideOn;
    localVector = transform().InverseTransformDirection(v) * (damageMultiplier / 50);
}

void DamaeController::DeformMesh(engine::Mesh& mesh, const std::vector<engine::Vector3>& originalMesh,
                                 const engine::Collision& collision, float cos,
                                 const engine::Transform& meshTransform, engine::Quaternion rotation,
                                 engine::Vector3 /*MeshScale*/) {
    std::vector<engine::Vector3> verts = mesh.vertices();
    // The limit below indexes both lists together, so it applies only when their sizes match.
    const bool haveOriginal = originalMesh.size() == verts.size();
    for (const engine::ContactPoint& contact : collision.contacts()) {
        // Vertices are stored in the mesh's frame, so the contact is brought there; damageRadius
        // is therefore measured in mesh units.
        const engine::Vector3 point = meshTransform.InverseTransformPoint(contact.point);
        for (size_t i = 0; i < verts.size(); ++i) {
            const float d = engine::Vector3::Distance(point, verts[i]);
            if (d >= damageRadius) continue;
            // The push fades linearly: with a radius of 0.5, a vertex 0.125 away gets 0.75 of it.
            // Passing the distance test means the radius is above 0, so the division holds.
            verts[i] += rotation * (localVector * ((damageRadius - d) / damageRadius) * cos +
                                    RandomUnitVector() * (randomizeVertices / 500));
            // Measured from the undamaged position, not the current one, so repeated impacts
            // cannot add up beyond the limit.
            if (maximumDamage > 0 && haveOriginal) {
                const engine::Vector3 moved = verts[i] - originalMesh[i];
                if (moved.magnitude() > maximumDamage) verts[i] = originalMesh[i] + moved.normalized() * maximumDamage;
            }
        }
    }
    mesh.SetVertices(std::move(verts));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void DamaeController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("useDamage", useDamage);
    r("deformableMeshFilters", deformableMeshFilters);
    r("damageMultiplier", damageMultiplier);
    r("damageRadius", damageRadius);
    r("randomizeVertices", randomizeVertices);
    r("maximumDamage", maximumDamage);
    r("rot", rot);
    r("localVector", localVector);
}

}  // namespace game
