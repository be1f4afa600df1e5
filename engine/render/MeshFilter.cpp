/*
 * Ties a filter's mesh to a text name, so the choice can pass through reflection. The setters turn
 * a mesh into a name: a primitive's own name, or a handle from the process-wide table. After
 * loading, ApplyName goes the other way and finds the mesh from the name. own_ is only set while
 * it is the same object as shared_, so both functions that replace shared_ reset own_ first.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Debug.h"
#include "engine/render/RenderLog.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// Code-built meshes by handle, so a reflected copy of a filter finds the same mesh. Entries are weak: the
// table never keeps a mesh alive, and a handle whose mesh is gone reads as no mesh.
struct MeshTable {
    std::mutex lock;
    std::unordered_map<std::string, std::weak_ptr<const Mesh>> byHandle;
    std::unordered_map<const Mesh*, std::string> handleOf;
    uint64_t next = 1;

    // Reuses a handle only if its weak entry still locks to this very mesh. A new mesh can get the
    // address of a dead one, and the address alone would then give it the dead mesh's handle.
    std::string HandleFor(const std::shared_ptr<const Mesh>& m) {
        std::lock_guard<std::mutex> g(lock);
        auto it = handleOf.find(m.get());
        if (it != handleOf.end()) {
            auto w = byHandle.find(it->second);
            if (w != byHandle.end() && w->second.lock() == m) return it->second;
        }
        // Prune relies on the lock taken here; std::mutex is not recursive, so it must not lock
        // again.
        if (byHandle.size() >= pruneAt) Prune();
        std::string h = fmt::format("#{}", next++);
        byHandle[h] = m;
        handleOf[m.get()] = h;
        return h;
    }
    std::shared_ptr<const Mesh> Find(const std::string& h) {
        std::lock_guard<std::mutex> g(lock);
        auto it = byHandle.find(h);
        return it == byHandle.end() ? nullptr : it->second.lock();
    }
    // Forgets handles of meshes that are gone; run when the table has doubled since the last pass.
    void Prune() {
        for (auto it = byHandle.begin(); it != byHandle.end();)
            if (it->second.expired())
                it = byHandle.erase(it);
            else
                ++it;
        // Needs the first loop done: an address is dropped because its handle is no longer in
        // byHandle.
        for (auto it = handleOf.begin(); it != handleOf.end();)
            if (!byHandle.count(it->second))
                it = handleOf.erase(it);
            else
                ++it;
        pruneAt = std::max<size_t>(64, byHandle.size() * 2);
    }
    size_t pruneAt = 64;
};

MeshTable& Table() {
    static MeshTable t;
    return t;
}

}  // namespace

// A mesh is named as a primitive only if it is the primitive object itself; one that merely
// carries the name "Cube" gets a handle.
void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    own_.reset();
    shared_ = std::move(mesh);
    PrimitiveType t;
    if (!shared_)
        meshName_.clear();
    else if (Mesh::PrimitiveFromName(shared_->name, t) && Mesh::GetPrimitive(t) == shared_)
        meshName_ = shared_->name;
    else
        meshName_ = Table().HandleFor(shared_);
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!own_) {
        auto copy = shared_ ? std::make_shared<Mesh>(*shared_) : std::make_shared<Mesh>();
        if (shared_) copy->name = shared_->name + " (Instance)";
        // Must come before own_ is set, because SetSharedMesh resets own_.
        SetSharedMesh(copy);
        own_ = std::move(copy);
    }
    return own_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    SetSharedMesh(mesh);
    own_ = std::move(mesh);
}

void MeshFilter::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("mesh", meshName_);
}

void MeshFilter::OnLoaded() { ApplyName(); }

void MeshFilter::ApplyName() {
    own_.reset();
    shared_.reset();
    if (meshName_.empty()) return;
    if (meshName_[0] == '#') {
        shared_ = Table().Find(meshName_);
        // The mesh died, so the stale handle is dropped and meshName() reports no mesh.
        if (!shared_) meshName_.clear();
        return;
    }
    PrimitiveType t;
    if (Mesh::PrimitiveFromName(meshName_, t)) {
        shared_ = Mesh::GetPrimitive(t);
        return;
    }
    Debug::LogError(
        "{}: MeshFilter on '{}': \"{}\" is not a primitive (Sphere, Capsule, Cylinder, Cube, Plane, Quad, "
        "Cone)",
        kRenderLog, name(), meshName_);
}

}  // namespace engine
