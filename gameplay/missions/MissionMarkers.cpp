#include "gameplay/missions/MissionMarkers.h"

#include "engine/core/GameObject.h"

#include <cstring>

namespace game {

namespace {

// Collects the addresses of the marker fields while the mission manager declares its fields.
class MarkerFinder : public engine::Reflector {
public:
    engine::RefBase *lock = nullptr, *unlock = nullptr, *lock2 = nullptr, *unlock2 = nullptr;
    int* tasks = nullptr;

    void Visit(const char*, bool&) override {}
    void Visit(const char* name, int& v) override {
        if (name && std::strcmp(name, "NoOfTasksCompleted") == 0) tasks = &v;
    }
    void Visit(const char*, float&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, engine::Vector2&) override {}
    void Visit(const char*, engine::Vector3&) override {}
    void Visit(const char*, engine::Vector4&) override {}
    void Visit(const char*, engine::Color&) override {}
    void Visit(const char*, engine::Quaternion&) override {}
    void VisitEnum(const char*, int&, engine::EnumNames) override {}
    void VisitRef(const char* name, engine::RefBase& r, const engine::TypeInfo&) override {
        if (!name) return;
        if (std::strcmp(name, "LockObj") == 0) lock = &r;
        if (std::strcmp(name, "UnLockObj") == 0) unlock = &r;
        if (std::strcmp(name, "LockObj2") == 0) lock2 = &r;
        if (std::strcmp(name, "UnLockObj2") == 0) unlock2 = &r;
    }
    bool BeginList(const char*, size_t&) override { return false; }
    void EndList() override {}
    bool BeginRecord(const char*) override { return false; }
    void EndRecord() override {}
};

void SetActive(engine::RefBase* r, bool on) {
    if (!r) return;
    if (auto* go = dynamic_cast<engine::GameObject*>(r->object())) go->SetActive(on);
}

}  // namespace

bool MissionMarkers::Find() {
    if (manager_) return true;
    // Looked for once: the mission manager is part of the level as loaded.
    if (searched_) return false;
    searched_ = true;
    lock_ = unlock_ = lock2_ = unlock2_ = nullptr;
    tasksCompleted_ = nullptr;
    engine::GameObject* go = engine::GameObject::Find("GameManager");
    if (!go) return false;
    for (const auto& c : go->components()) {
        if (c->GetType().name != "GameManagerScript") continue;
        MarkerFinder f;
        c->Reflect(f);
        manager_ = c.get();
        lock_ = f.lock;
        unlock_ = f.unlock;
        lock2_ = f.lock2;
        unlock2_ = f.unlock2;
        tasksCompleted_ = f.tasks;
        return true;
    }
    return false;
}

void MissionMarkers::TurnTask1() {
    if (!Find()) return;
    SetActive(lock_, false);
    SetActive(unlock_, true);
}

void MissionMarkers::TurnTask2() {
    if (!Find()) return;
    SetActive(lock2_, false);
    SetActive(unlock2_, true);
    if (tasksCompleted_) ++*tasksCompleted_;
}

}  // namespace game
