#include "engine/nav/NavWorld.h"

#include "engine/core/Debug.h"
#include "engine/nav/NavLog.h"
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::nav {
namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxStraightPath = 256;
// A followed object further than this from its agent jumped (teleport, knock-back): the agent is re-placed
// instead of slid along the surface, which searches only a few polygons.
constexpr float kFollowJump = 2.0f;
constexpr unsigned char kUpdateFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Per-slot state the crowd does not keep.
struct Slot {
    bool used = false;
    NavAgentParams params;
    bool stopped = false;
    bool hasDestination = false;
    Vector3 destination;
    // A destination set while a full search was in flight; requested when it ends.
    bool deferred = false;
    dtPolyRef deferredRef = 0;
    Vector3 deferredPos;
    float appliedSpeed = -1;  // last maxSpeed handed to the crowd
};

bool Searching(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct NavWorld::Impl {
    // Destruction order matters: the crowd and the query point into the mesh.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<Slot> slots;
    NavWorldOptions options;

    dtCrowdAgent* Agent(int id) const {
        if (!crowd || id < 0 || id >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(id)].used)
            return nullptr;
        dtCrowdAgent* ag = crowd->getEditableAgent(id);
        return ag && ag->active ? ag : nullptr;
    }
    const dtQueryFilter* Filter(const dtCrowdAgent* ag) const {
        return crowd->getFilter(ag->params.queryFilterType);
    }

    // The last projection: a crowd chasing one target projects the same point once per agent per frame.
    // The navmesh never changes after Load, so a hit is exact.
    mutable bool lastProjectionValid = false;
    mutable Vector3 lastProjectionIn, lastProjectionOut;
    mutable dtPolyRef lastProjectionRef = 0;

    bool Project(Vector3 p, dtPolyRef& ref, Vector3& out) const {
        ref = 0;
        if (!query) return false;
        if (lastProjectionValid && p == lastProjectionIn) {
            ref = lastProjectionRef;
            out = lastProjectionOut;
            return true;
        }
        float nearest[3];
        const dtStatus s =
            query->findNearestPoly(F(p), F(options.projectionExtents), crowd->getFilter(0), &ref, nearest);
        if (dtStatusFailed(s) || !ref) return false;
        out = V(nearest);
        lastProjectionValid = true;
        lastProjectionIn = p;
        lastProjectionOut = out;
        lastProjectionRef = ref;
        return true;
    }

    dtCrowdAgentParams CrowdParams(const NavAgentParams& p, float speed) const {
        dtCrowdAgentParams c{};
        c.radius = std::max(0.0f, p.radius);
        c.height = std::max(0.01f, p.height);
        c.maxAcceleration = std::max(0.0f, p.acceleration);
        c.maxSpeed = std::max(0.0f, speed);
        c.collisionQueryRange = c.radius * 12.0f;
        c.pathOptimizationRange = c.radius * 30.0f;
        c.separationWeight = 0.0f;
        c.updateFlags = kUpdateFlags;
        c.obstacleAvoidanceType = 0;
        c.queryFilterType = 0;
        return c;
    }

    // Requests a path to an already projected target, following the one-search-in-flight rule.
    void Request(int id, dtCrowdAgent* ag, dtPolyRef ref, Vector3 pos) {
        Slot& s = slots[static_cast<size_t>(id)];
        s.deferred = false;
        if (Searching(ag->targetState)) {
            s.deferred = true;
            s.deferredRef = ref;
            s.deferredPos = pos;
            return;
        }
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
            ref == ag->corridor.getLastPoly()) {
            ag->corridor.moveTargetPosition(F(pos), query.get(), Filter(ag));
            dtVcopy(ag->targetPos, F(pos));
            return;
        }
        const bool hadPath = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
        crowd->requestMoveTarget(id, ref, F(pos));
        // The crowd's own replan: the quick search keeps to the current path where it can, so the agent does
        // not veer while the full search runs.
        ag->targetReplan = hadPath;
    }

    // Exact path length from the agent along its corridor to the corridor's end.
    float CorridorLength(const dtCrowdAgent* ag) const {
        const dtPathCorridor& c = ag->corridor;
        if (c.getPathCount() == 0) return 0;
        float pts[kMaxStraightPath * 3];
        int n = 0;
        const dtStatus st = query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(),
                                                    pts, nullptr, nullptr, &n, kMaxStraightPath);
        if (dtStatusFailed(st) || n == 0) return dtVdist(c.getPos(), c.getTarget());
        float len = 0;
        for (int i = 1; i < n; ++i) len += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
        // A path longer than the buffer is cut short; finish it in a straight line (a lower bound).
        if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) len += dtVdist(&pts[(n - 1) * 3], c.getTarget());
        return len;
    }

    // The speed limit for this frame: 0 while stopped, and braking towards stoppingDistance.
    float SpeedLimit(const Slot& s, const dtCrowdAgent* ag) const {
        if (s.stopped) return 0.0f;
        const float speed = std::max(0.0f, s.params.speed);
        if (s.params.stoppingDistance <= 0 || !s.hasDestination ||
            ag->targetState != DT_CROWDAGENT_TARGET_VALID)
            return speed;
        const float accel = std::max(0.01f, s.params.acceleration);
        const float brakeRange = s.params.stoppingDistance + speed * speed / (2.0f * accel);
        // The straight line is a lower bound of the path length: beyond the braking range no walk is needed.
        if (dtVdist(ag->npos, ag->corridor.getTarget()) > brakeRange) return speed;
        const float left = CorridorLength(ag) - s.params.stoppingDistance;
        if (left <= 0) return 0.0f;
        return std::min(speed, std::sqrt(2.0f * accel * left));
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() = default;

bool NavWorld::Load(const NavMeshData& data, const NavWorldOptions& options) {
    Impl& m = *impl_;
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    m.slots.clear();
    m.options = options;
    m.lastProjectionValid = false;

    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    dtVcopy(params.orig, data.origin);
    params.tileWidth = data.tileWidth > 0 ? data.tileWidth : 1.0f;
    params.tileHeight = params.tileWidth;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolysPerTile;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Debug::LogError("{}: navmesh parameters rejected ({} tiles x {} polygons)", kNavLog, data.maxTiles,
                        data.maxPolysPerTile);
        return false;
    }
    for (const auto& tile : data.tiles) {
        auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        if (!copy) return false;
        std::memcpy(copy, tile.data(), tile.size());
        // DT_TILE_FREE_DATA hands the copy to the mesh, which frees it with the tile.
        if (dtStatusFailed(
                mesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            Debug::LogError("{}: navmesh tile rejected by Detour", kNavLog);
            return false;
        }
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;

    const int maxAgents = std::max(1, options.maxAgents);
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    // The crowd's proximity grid and spawn search scale with this; it is not a limit on agent size.
    const float maxRadius = std::max(0.5f, data.agentRadius * 2.0f);
    if (!crowd || !crowd->init(maxAgents, maxRadius, mesh.get())) return false;
    // Medium-quality adaptive sampling: good steering for a hundred agents at a fraction of the default cost.
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &oa);

    m.mesh = std::move(mesh);
    m.query = std::move(query);
    m.crowd = std::move(crowd);
    m.slots.resize(static_cast<size_t>(maxAgents));
    return true;
}

bool NavWorld::loaded() const { return impl_->crowd != nullptr; }
int NavWorld::maxAgents() const { return static_cast<int>(impl_->slots.size()); }

int NavWorld::AddAgent(Vector3 position, const NavAgentParams& params) {
    Impl& m = *impl_;
    if (!m.crowd) return -1;
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!m.Project(position, ref, onMesh)) return -1;
    const dtCrowdAgentParams cp = m.CrowdParams(params, params.speed);
    const int id = m.crowd->addAgent(F(onMesh), &cp);
    if (id < 0) return -1;
    Slot& s = m.slots[static_cast<size_t>(id)];
    s = Slot{};
    s.used = true;
    s.params = params;
    s.appliedSpeed = cp.maxSpeed;
    // addAgent searches with the crowd's small extents around the point it was given; the point is on the
    // mesh already, so it finds the same polygon.
    return id;
}

void NavWorld::RemoveAgent(int id) {
    Impl& m = *impl_;
    if (!m.Agent(id)) return;
    m.crowd->removeAgent(id);
    m.slots[static_cast<size_t>(id)] = Slot{};
}

bool NavWorld::IsAgent(int id) const { return impl_->Agent(id) != nullptr; }

void NavWorld::SetParams(int id, const NavAgentParams& params) {
    Impl& m = *impl_;
    dtCrowdAgent* ag = m.Agent(id);
    if (!ag) return;
    Slot& s = m.slots[static_cast<size_t>(id)];
    s.params = params;
    const dtCrowdAgentParams cp = m.CrowdParams(params, s.appliedSpeed < 0 ? params.speed : s.appliedSpeed);
    m.crowd->updateAgentParameters(id, &cp);
}

bool NavWorld::SetDestination(int id, Vector3 target) {
    Impl& m = *impl_;
    dtCrowdAgent* ag = m.Agent(id);
    if (!ag) return false;
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!m.Project(target, ref, onMesh)) return false;
    Slot& s = m.slots[static_cast<size_t>(id)];
    s.hasDestination = true;
    s.destination = onMesh;
    m.Request(id, ag, ref, onMesh);
    return true;
}

void NavWorld::ResetPath(int id) {
    Impl& m = *impl_;
    if (!m.Agent(id)) return;
    Slot& s = m.slots[static_cast<size_t>(id)];
    s.hasDestination = false;
    s.deferred = false;
    m.crowd->resetMoveTarget(id);
}

void NavWorld::SetStopped(int id, bool stopped) {
    if (!impl_->Agent(id)) return;
    impl_->slots[static_cast<size_t>(id)].stopped = stopped;
}

bool NavWorld::IsStopped(int id) const {
    return impl_->Agent(id) && impl_->slots[static_cast<size_t>(id)].stopped;
}

bool NavWorld::Warp(int id, Vector3 position) {
    Impl& m = *impl_;
    dtCrowdAgent* ag = m.Agent(id);
    if (!ag) return false;
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!m.Project(position, ref, onMesh)) return false;
    // What dtCrowd::addAgent does to a fresh slot, done in place so the id stays valid.
    ag->corridor.reset(ref, F(onMesh));
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->disp, 0, 0, 0);
    dtVcopy(ag->npos, F(onMesh));
    ag->desiredSpeed = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    m.crowd->resetMoveTarget(id);
    Slot& s = m.slots[static_cast<size_t>(id)];
    s.hasDestination = false;
    s.deferred = false;
    return true;
}

void NavWorld::FollowPosition(int id, Vector3 position) {
    Impl& m = *impl_;
    dtCrowdAgent* ag = m.Agent(id);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    const float d = dtVdist(ag->npos, F(position));
    if (d < 1e-4f) return;
    if (d <= kFollowJump) {
        ag->corridor.movePosition(F(position), m.query.get(), m.Filter(ag));
        dtVcopy(ag->npos, ag->corridor.getPos());
        return;
    }
    Slot& s = m.slots[static_cast<size_t>(id)];
    const bool had = s.hasDestination;
    const Vector3 dest = s.destination;
    const bool stopped = s.stopped;
    if (!Warp(id, position)) return;
    s.stopped = stopped;
    if (had) SetDestination(id, dest);
}

void NavWorld::Update(float dt) {
    Impl& m = *impl_;
    if (!m.crowd || !(dt > 0)) return;
    for (int id = 0; id < static_cast<int>(m.slots.size()); ++id) {
        Slot& s = m.slots[static_cast<size_t>(id)];
        if (!s.used) continue;
        dtCrowdAgent* ag = m.Agent(id);
        if (!ag) continue;
        if (s.deferred && !Searching(ag->targetState)) m.Request(id, ag, s.deferredRef, s.deferredPos);
        const float limit = m.SpeedLimit(s, ag);
        if (limit != s.appliedSpeed) {
            ag->params.maxSpeed = limit;
            s.appliedSpeed = limit;
        }
        // An agent held at speed 0 that steers towards a target gets a desired velocity of zero from the
        // crowd, and avoidance sampled within a zero speed limit picks that same zero velocity: the search
        // is skipped. (Without a target the crowd keeps the agent's last desired speed, so it is not.)
        const bool held = limit == 0 && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                          ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
        ag->params.updateFlags =
            held ? static_cast<unsigned char>(kUpdateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE) : kUpdateFlags;
    }
    m.crowd->update(dt, nullptr);
}

Vector3 NavWorld::Position(int id) const {
    const dtCrowdAgent* ag = impl_->Agent(id);
    return ag ? V(ag->npos) : Vector3{};
}

Vector3 NavWorld::Velocity(int id) const {
    const dtCrowdAgent* ag = impl_->Agent(id);
    return ag ? V(ag->vel) : Vector3{};
}

Vector3 NavWorld::Destination(int id) const {
    const dtCrowdAgent* ag = impl_->Agent(id);
    if (!ag) return {};
    const Slot& s = impl_->slots[static_cast<size_t>(id)];
    return s.hasDestination ? s.destination : V(ag->npos);
}

bool NavWorld::HasPath(int id) const {
    return impl_->Agent(id) && impl_->slots[static_cast<size_t>(id)].hasDestination;
}

bool NavWorld::PathPending(int id) const {
    const dtCrowdAgent* ag = impl_->Agent(id);
    if (!ag || !impl_->slots[static_cast<size_t>(id)].hasDestination) return false;
    return impl_->slots[static_cast<size_t>(id)].deferred || Searching(ag->targetState) ||
           ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING;
}

float NavWorld::RemainingDistance(int id) const {
    const Impl& m = *impl_;
    const dtCrowdAgent* ag = m.Agent(id);
    if (!ag) return 0;
    const Slot& s = m.slots[static_cast<size_t>(id)];
    if (!s.hasDestination) return 0;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || s.deferred)
        return dtVdist(ag->npos, F(s.destination));
    return m.CorridorLength(ag);
}

bool NavWorld::SamplePosition(Vector3 position, Vector3& onMesh) const {
    dtPolyRef ref = 0;
    return impl_->crowd && impl_->Project(position, ref, onMesh);
}

dtNavMesh* NavWorld::detourNavMesh() const { return impl_->mesh.get(); }
dtCrowd* NavWorld::detourCrowd() const { return impl_->crowd.get(); }

}  // namespace engine::nav
