// Contact pairs and their reports: which colliders touch after a step, and the Enter/Stay/Exit callbacks. The
// order of reports is documented in PhysicsWorld.h.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine::physics {

namespace {

// Components whose class handles no report (the engine's own physics components, the Transform, renderers,
// most scripts) are skipped, which keeps a world of plain bodies free of per-contact work.
bool IsReceiver(const Component& c) {
    if (!c.hasContactCallbacks()) return false;
    const TypeInfo* t = &c.GetType();
    return t != &Transform::StaticType() && t != &Rigidbody::StaticType() &&
           t->base != &Collider::StaticType();
}

// Whether the object has no component that handles reports, remembered until a component is added to or
// removed from any object.
bool ObjectQuiet(const GameObject& go, uint64_t& quiet, uint64_t& loud, uint64_t version) {
    if (quiet == version) return true;
    if (loud == version) return false;
    for (const auto& c : go.components())
        if (IsReceiver(*c)) {
            loud = version;
            return false;
        }
    quiet = version;
    return true;
}

}  // namespace

bool WorldImpl::PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
    struct Side {
        const ColliderRec* collider = nullptr;  // own-object collider
        const BodyRec* body = nullptr;
        bool trigger = false;
        uint32_t layerBits = 0, collideMask = 0;
    };
    auto side = [](const btCollisionObject* o, Side& s) {
        if (o->getUserIndex() == kUserCollider) {
            s.collider = static_cast<const ColliderRec*>(o->getUserPointer());
            s.body = s.collider->body;
            s.trigger = s.collider->trigger;
            s.layerBits = 1u << s.collider->layer;
            s.collideMask = s.collider->collideMask;
            return true;
        }
        if (o->getUserIndex() == kUserBody) {
            s.body = static_cast<const BodyRec*>(o->getUserPointer());
            s.layerBits = s.body->layerBits;
            s.collideMask = s.body->collideMask;
            return true;
        }
        return false;
    };
    Side a, b;
    if (!side(o0, a) || !side(o1, b)) return false;
    if (!a.body && !b.body) return false;  // static meets static: nothing to report or resolve
    if (a.body == b.body) return false;    // colliders of one body never touch
    if ((a.body && !a.body->detect) || (b.body && !b.body->detect)) return false;
    if (!a.trigger && !b.trigger) {
        bool aDynamic = a.body && !a.body->kinematic;
        bool bDynamic = b.body && !b.body->kinematic;
        if (!aDynamic && !bDynamic) return false;
    }
    return (a.collideMask & b.layerBits) && (b.collideMask & a.layerBits);
}

ColliderRec* WorldImpl::ColliderOf(const btCollisionObject* obj, int childIndex) const {
    if (obj->getUserIndex() == kUserCollider)
        return const_cast<ColliderRec*>(static_cast<const ColliderRec*>(obj->getUserPointer()));
    if (obj->getUserIndex() == kUserBody) {
        auto* b = static_cast<const BodyRec*>(obj->getUserPointer());
        if (b->solids.empty()) return nullptr;
        if (!b->compound) return b->solids[0];
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size())
            return b->solids[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

ColliderRec* WorldImpl::ColliderOfShape(const btCollisionObject* obj, const btCollisionShape* shape) const {
    if (auto* rec = static_cast<ColliderRec*>(shape->getUserPointer())) return rec;
    // A temporary shape of Bullet's (a triangle of a mesh): the object tells.
    return obj->getUserIndex() == kUserCollider ? ColliderOf(obj, -1) : nullptr;
}

uint32_t WorldImpl::NewPair(uint64_t key, ColliderRec* a, ColliderRec* b, bool trigger) {
    uint32_t slot;
    if (!freePairs_.empty()) {
        slot = freePairs_.back();
        freePairs_.pop_back();
    } else {
        slot = static_cast<uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    PairState& p = pairs_[slot];
    p.key = key;
    p.idA = a->regId;
    p.idB = b->regId;
    p.slotA = a->slot;
    p.slotB = b->slot;
    p.trigger = trigger;
    p.seenStep = 0;
    p.quietAt = ~0ull;
    pairIndex_.Insert(key, slot);
    newPairs_.push_back(slot);
    return slot;
}

void WorldImpl::AddContact(PairState& p, uint32_t slot, const ContactData& c) {
    if (p.contactCount == 0) p.contactFirst = static_cast<uint32_t>(stepContacts_.size());
    if (!p.scattered && p.contactFirst + p.contactCount == stepContacts_.size()) {
        stepContacts_.push_back(c);
        ++p.contactCount;
    } else {
        // Another pair's points came in between (only possible across compound manifolds).
        p.scattered = true;
        scatteredContacts_.emplace_back(slot, c);
    }
}

bool WorldImpl::Quiet(ColliderRec& r, uint64_t version) {
    if (!ObjectQuiet(*r.go, r.quietVersion, r.loudVersion, version)) return false;
    return !r.body || r.onBodyObject ||
           ObjectQuiet(*r.body->go, r.body->quietVersion, r.body->loudVersion, version);
}

bool WorldImpl::Quiet(PairState& p) {
    const uint64_t version = Engine::Get().componentVersion();
    if (p.quietAt == version && p.quietEpoch == recordEpoch_) return p.quiet;
    p.quiet = Quiet(*colliders_[static_cast<size_t>(p.slotA)], version) &&
              Quiet(*colliders_[static_cast<size_t>(p.slotB)], version);
    p.quietAt = version;
    p.quietEpoch = recordEpoch_;
    return p.quiet;
}

void WorldImpl::CollectContacts() {
    newPairs_.clear();
    stepContacts_.clear();
    scatteredContacts_.clear();
    deferredManifolds_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() > 0) CollectManifold(*m, false);
    }
}

void WorldImpl::MaterializeContacts() {
    if (deferredManifolds_.empty()) return;
    // Taken in collection order, so each pair's points come in the order an eager collection gives them.
    std::vector<const btPersistentManifold*> list = std::move(deferredManifolds_);
    deferredManifolds_.clear();
    for (const btPersistentManifold* m : list) CollectManifold(*m, true);
    const uint32_t now = static_cast<uint32_t>(steps);
    for (uint32_t slot : order_)
        if (pairs_[slot].seenStep == now) pairs_[slot].deferred = false;
    for (uint32_t slot : newPairs_) pairs_[slot].deferred = false;
}

// One manifold's pairs and points. With deferredOnly, only the points of pairs whose collection was
// deferred are added (the pairs themselves were made when the manifold was first collected).
void WorldImpl::CollectManifold(const btPersistentManifold& m, bool deferredOnly) {
    const uint32_t now = static_cast<uint32_t>(steps);
    bool deferredHere = false;
    // The pair of regIds (a < b): found or made, and reset when first seen in this step. Null when only
    // deferred points are wanted and the pair has none.
    auto touch = [&](uint32_t id0, uint32_t id1, bool trigger, auto&& recs,
                     bool& swapped) -> std::pair<PairState*, uint32_t> {
        swapped = id0 > id1;
        const uint64_t key =
            swapped ? (static_cast<uint64_t>(id1) << 32) | id0 : (static_cast<uint64_t>(id0) << 32) | id1;
        uint32_t slot = pairIndex_.Find(key);
        if (deferredOnly) {
            if (slot == PairMap::kNone || !pairs_[slot].deferred || pairs_[slot].seenStep != now)
                return {nullptr, 0};
            return {&pairs_[slot], slot};
        }
        if (slot == PairMap::kNone) {
            auto [c0, c1] = recs();
            slot = NewPair(key, swapped ? c1 : c0, swapped ? c0 : c1, trigger);
        }
        PairState* p = &pairs_[slot];
        if (p->seenStep != now) {
            p->seenStep = now;
            p->contactCount = 0;
            p->scattered = false;
            p->impulse = {};
            // The pair's records are the manifold's objects' own, so it is valid here.
            p->deferred = !trigger && Quiet(*p);
        }
        return {p, slot};
    };
    auto contact = [&](std::pair<PairState*, uint32_t> ps, const btManifoldPoint& pt, bool swapped) {
        if (!ps.first) return;
        if (ps.first->deferred && !deferredOnly) {
            deferredHere = true;
            return;
        }
        // Bullet's normal points from body 1 towards body 0; A is the lower regId.
        Vector3 n = FromBt(pt.m_normalWorldOnB);
        if (swapped) n = -n;
        Vector3 mid = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        AddContact(*ps.first, ps.second, {mid, n, pt.getDistance()});
        ps.first->impulse += n * pt.getAppliedImpulse();
    };

    const int points = m.getNumContacts();
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    if (o0->getUserIndex() == kUserNone || o1->getUserIndex() == kUserNone) return;
    const auto id0 = static_cast<uint32_t>(o0->getUserIndex2());
    const auto id1 = static_cast<uint32_t>(o1->getUserIndex2());
    bool swapped = false;
    if (id0 != 0 && id1 != 0) {
        // One collider on each side: every point belongs to the same pair. (The filter keeps a body's own
        // colliders apart, so the two are never of one body.)
        const bool trigger = ((o0->getUserIndex3() | o1->getUserIndex3()) & 1) != 0;
        if ((trigger && deferredOnly) || points == 0) return;
        auto recs = [&] { return std::make_pair(ColliderOf(o0, -1), ColliderOf(o1, -1)); };
        if (trigger) {
            // A trigger needs real overlap, and one such point is enough.
            for (int j = 0; j < points; ++j)
                if (m.getContactPoint(j).getDistance() <= 0) {
                    touch(id0, id1, true, recs, swapped);
                    break;
                }
            return;
        }
        // Solid contacts count within Bullet's contact margin, so resting bodies do not flicker between Exit
        // and Enter.
        const std::pair<PairState*, uint32_t> ps = touch(id0, id1, false, recs, swapped);
        if (!ps.first) return;
        if (ps.first->deferred && !deferredOnly) {
            deferredManifolds_.push_back(&m);  // its points are taken only if a report needs them
            return;
        }
        for (int j = 0; j < points; ++j) contact(ps, m.getContactPoint(j), swapped);
    } else {
        // A compound side: map every point to its child collider.
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m.getContactPoint(j);
            ColliderRec* c0 = ColliderOf(o0, pt.m_index0);
            ColliderRec* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || (c0->body && c0->body == c1->body)) continue;
            const bool trigger = c0->trigger || c1->trigger;
            if (trigger && (deferredOnly || pt.getDistance() > 0)) continue;
            auto ps = touch(
                c0->regId, c1->regId, trigger, [&] { return std::make_pair(c0, c1); }, swapped);
            if (!trigger) contact(ps, pt, swapped);
        }
    }
    if (deferredHere) deferredManifolds_.push_back(&m);
}

void WorldImpl::DeliverReports() {
    const uint32_t now = static_cast<uint32_t>(steps);
    const size_t firstNew = order_.size();
    if (!newPairs_.empty()) {
        std::sort(newPairs_.begin(), newPairs_.end(),
                  [this](uint32_t x, uint32_t y) { return pairs_[x].key < pairs_[y].key; });
        order_.insert(order_.end(), newPairs_.begin(), newPairs_.end());
        newPairs_.clear();
    }

    // The pair table is not touched while callbacks run (no pair is made or dropped, and the order stays):
    // leaving colliders only free their records, so every report still finds its pair and checks both
    // colliders before each call. A collider that left the world ends its pairs silently.
    // A pair met in this step's manifolds had both records valid when it was collected; it needs checking
    // only once a record changed since (a callback removing a collider).
    const uint32_t collectedEpoch = recordEpoch_;
    auto valid = [&](const PairState& p) {
        return (p.seenStep == now && recordEpoch_ == collectedEpoch) ||
               (Valid(p.slotA, p.idA) && Valid(p.slotB, p.idB));
    };
    for (size_t i = 0; i < order_.size(); ++i) {
        PairState& p = pairs_[order_[i]];
        if (!valid(p) || Quiet(p)) continue;
        Deliver(p, i >= firstNew ? ReportKind::Enter : (p.seenStep == now ? ReportKind::Stay : ReportKind::Exit));
    }

    // The manifolds may be gone by the next report of pairs.
    deferredManifolds_.clear();

    size_t w = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        const uint32_t slot = order_[i];
        PairState& p = pairs_[slot];
        if (p.seenStep == now && valid(p)) {
            order_[w++] = slot;
        } else {
            pairIndex_.Erase(p.key);
            p.key = 0;
            freePairs_.push_back(slot);
        }
    }
    order_.resize(w);
}

void WorldImpl::Deliver(PairState& p, ReportKind kind) {
    // receivers_ is scratch: reports are never delivered from inside a callback.
    std::vector<Ref<Component>>& receivers = receivers_;
    // Both colliders are in the world on entry; they stay so while no record changes.
    const uint32_t epoch = recordEpoch_;
    auto alive = [&] { return recordEpoch_ == epoch || (Valid(p.slotA, p.idA) && Valid(p.slotB, p.idB)); };
    for (int side = 0; side < 2; ++side) {
        if (!alive()) return;
        ColliderRec* self = colliders_[static_cast<size_t>(side == 0 ? p.slotA : p.slotB)].get();
        GameObject* objects[2] = {&self->component->gameObject(),
                                  self->body ? &self->body->component->gameObject() : nullptr};
        if (objects[1] == objects[0]) objects[1] = nullptr;
        Collision collision;
        bool built = false;
        for (int which = 0; which < 2; ++which) {
            GameObject* go = objects[which];
            if (!go) continue;
            if (!alive()) return;
            // Most objects have no script: remember that until a component is added or removed anywhere.
            const uint64_t version = Engine::Get().componentVersion();
            uint64_t& quiet = which == 0 ? self->quietVersion : self->body->quietVersion;
            uint64_t& loud = which == 0 ? self->loudVersion : self->body->loudVersion;
            if (ObjectQuiet(*go, quiet, loud, version)) continue;
            // The receivers of the call: the collider's own object keeps its list in the record (a trigger
            // zone's script hears every step), the body's object is looked through.
            const Component* skip[3] = {&go->transform(), self->component,
                                        self->body ? self->body->component : nullptr};
            auto gather = [&](std::vector<Ref<Component>>& into) {
                into.clear();
                const auto& comps = go->components();
                for (size_t k = 0; k < comps.size(); ++k) {
                    const Component* c = comps[k].get();
                    if (c == skip[0] || c == skip[1] || c == skip[2]) continue;
                    if (IsReceiver(*c)) into.emplace_back(comps[k].get());
                }
            };
            if (which == 0) {
                if (self->receiversAt != version) {
                    gather(self->receivers);
                    self->receiversAt = version;
                }
            } else {
                gather(receivers);
            }
            // The own list is read through the record at each turn: a callback may remove the collider, which
            // the validity check sees before the list is touched again.
            const size_t count = which == 0 ? self->receivers.size() : receivers.size();
            for (size_t k = 0; k < count; ++k) {
                if (!alive()) return;
                self = colliders_[static_cast<size_t>(side == 0 ? p.slotA : p.slotB)].get();
                const std::vector<Ref<Component>>& list = which == 0 ? self->receivers : receivers;
                if (k >= list.size()) break;
                Component* c = list[k].get();
                if (!c) continue;
                ColliderRec* other = colliders_[static_cast<size_t>(side == 0 ? p.slotB : p.slotA)].get();
                if (p.trigger) {
                    Collider& o = *other->component;
                    switch (kind) {
                        case ReportKind::Enter:
                            c->OnTriggerEnter(o);
                            break;
                        case ReportKind::Stay:
                            c->OnTriggerStay(o);
                            break;
                        case ReportKind::Exit:
                            c->OnTriggerExit(o);
                            break;
                    }
                    continue;
                }
                if (!built) {
                    built = true;
                    if (p.deferred && kind != ReportKind::Exit) {
                        MaterializeContacts();
                        if (!alive()) return;
                    }
                    const float sign = side == 0 ? 1.0f : -1.0f;
                    collision.collider_ = Ref<Collider>(other->component);
                    collision.rigidbody_ =
                        other->body ? Ref<Rigidbody>(other->body->component) : Ref<Rigidbody>();
                    if (kind != ReportKind::Exit) {
                        auto add = [&](const ContactData& cd) {
                            collision.contacts_.push_back({cd.point, cd.normal * sign, cd.separation,
                                                           Ref<Collider>(self->component),
                                                           Ref<Collider>(other->component)});
                        };
                        collision.contacts_.reserve(p.contactCount);
                        for (uint32_t k = 0; k < p.contactCount; ++k) add(stepContacts_[p.contactFirst + k]);
                        if (p.scattered) {
                            const uint32_t slot = static_cast<uint32_t>(&p - pairs_.data());
                            for (const auto& [owner, cd] : scatteredContacts_)
                                if (owner == slot) add(cd);
                        }
                        collision.impulse_ = p.impulse * sign;
                    }
                    collision.relativeVelocity_ =
                        BodyVelocityAtStep(other->body) - BodyVelocityAtStep(self->body);
                }
                switch (kind) {
                    case ReportKind::Enter:
                        c->OnCollisionEnter(collision);
                        break;
                    case ReportKind::Stay:
                        c->OnCollisionStay(collision);
                        break;
                    case ReportKind::Exit:
                        c->OnCollisionExit(collision);
                        break;
                }
            }
        }
    }
}

}  // namespace engine::physics
