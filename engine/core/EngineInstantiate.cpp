/*
 * Copies a GameObject tree in passes under a raised suppressWake_. The first pass creates the
 * objects and bare components and records every original and its copy in a map. The second reads
 * each original's fields with one reflector and writes them to the copy with another, using the
 * map to redirect references. OnLoaded, the requested pose and finally waking come after that, so
 * Awake sees finished data.
 */
#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineInternal.h"

#include <functional>
#include <unordered_map>
#include <variant>

namespace engine {

namespace {

// Records a component's reflected fields in visiting order, then plays them back into another instance of the
// same class. References into the copied tree are remapped to the copy.
using FieldValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Color, Quaternion,
                                RefBase, size_t>;

// Values carry no names, so playback relies on both instances visiting the same fields in the same
// order. An enum is stored as a plain int.
class CaptureReflector final : public Reflector {
public:
    std::vector<FieldValue> values;
    void Visit(const char*, bool& v) override { values.emplace_back(v); }
    void Visit(const char*, int& v) override { values.emplace_back(v); }
    void Visit(const char*, float& v) override { values.emplace_back(v); }
    void Visit(const char*, std::string& v) override { values.emplace_back(v); }
    void Visit(const char*, Vector2& v) override { values.emplace_back(v); }
    void Visit(const char*, Vector3& v) override { values.emplace_back(v); }
    void Visit(const char*, Vector4& v) override { values.emplace_back(v); }
    void Visit(const char*, Color& v) override { values.emplace_back(v); }
    void Visit(const char*, Quaternion& v) override { values.emplace_back(v); }
    void VisitEnum(const char*, int& v, EnumNames) override { values.emplace_back(v); }
    void VisitRef(const char*, RefBase& r, const TypeInfo&) override { values.emplace_back(r); }
    // The length goes in ahead of the elements, so playback knows it before it reaches the first
    // one.
    bool BeginList(const char*, size_t& n) override {
        values.emplace_back(n);
        return true;
    }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}
};

class ApplyReflector final : public Reflector {
public:
    ApplyReflector(const std::vector<FieldValue>& v, const std::unordered_map<const Object*, Object*>& map)
        : values_(v), map_(map) {}
    template <class T>
    void Take(T& out) {
        // A value of another type leaves the target's own value in place. The position advances
        // either way, so one mismatch does not shift the fields after it.
        if (pos_ < values_.size())
            if (auto* p = std::get_if<T>(&values_[pos_])) out = *p;
        ++pos_;
    }
    void Visit(const char*, bool& v) override { Take(v); }
    void Visit(const char*, int& v) override { Take(v); }
    void Visit(const char*, float& v) override { Take(v); }
    void Visit(const char*, std::string& v) override { Take(v); }
    void Visit(const char*, Vector2& v) override { Take(v); }
    void Visit(const char*, Vector3& v) override { Take(v); }
    void Visit(const char*, Vector4& v) override { Take(v); }
    void Visit(const char*, Color& v) override { Take(v); }
    void Visit(const char*, Quaternion& v) override { Take(v); }
    void VisitEnum(const char*, int& v, EnumNames) override { Take(v); }
    // A reference to something inside the copied tree becomes one to its copy. Null references and
    // those pointing outside the tree are kept as recorded.
    void VisitRef(const char*, RefBase& r, const TypeInfo&) override {
        RefBase src;
        Take(src);
        Object* o = src.object();
        auto it = o ? map_.find(o) : map_.end();
        r = it != map_.end() ? RefBase(it->second) : src;
    }
    bool BeginList(const char*, size_t& n) override {
        size_t v = n;
        Take(v);
        n = v;
        return true;
    }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}

private:
    const std::vector<FieldValue>& values_;
    const std::unordered_map<const Object*, Object*>& map_;
    size_t pos_ = 0;
};

}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, const Vector3* pos,
                                const Quaternion* rot, bool runOnLoaded) {
    // A counter, not a flag, because copies can nest. While it is above zero, AttachComponent does
    // not wake what it attaches.
    ++suppressWake_;
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Clone the object tree, components created but not woken.
    std::function<GameObject*(const GameObject&, Transform*)> clone = [&](const GameObject& src, Transform* p) {
        GameObject* dst = CreateObject(src.name_, p, false);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        Transform* pt = dst->transform_->parent_;
        // Computed from the source's own switch, not its activeInHierarchy_, which is false for a
        // template. It must be set before the children are cloned, as they read it from their
        // parent.
        dst->activeInHierarchy_ = src.activeSelf_ && (pt ? pt->gameObject().activeInHierarchy_ : true);
        dst->transform_->localPosition_ = src.transform_->localPosition_;
        dst->transform_->localRotation_ = src.transform_->localRotation_;
        dst->transform_->localScale_ = src.transform_->localScale_;
        dst->transform_->MarkDirty();
        map[&src] = dst;
        map[src.transform_] = dst->transform_;
        // Index 0 is the Transform that CreateObject already made.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component* sc = src.components_[i].get();
            const TypeInfo& type = sc->GetType();
            // A skipped component never enters the map, so references to it from the copy still
            // point at the original.
            if (!type.factory) {
                Debug::LogWarning("Instantiate: '{}' on '{}' is not registered and was not copied", type.name,
                                  src.name_);
                continue;
            }
            Component* dc = AttachComponent(*dst, type.factory());
            dc->enabled_ = sc->enabled_;
            map[sc] = dc;
            pairs.emplace_back(sc, dc);
        }
        for (Transform* ch : src.transform_->children_) clone(ch->gameObject(), dst->transform_);
        return dst;
    };
    GameObject* root = clone(original, parent);
    root->name_ += "(Clone)";
    // Needs the complete map: a field may refer to an object cloned later than its own component.
    for (auto& [src, dst] : pairs) {
        CaptureReflector cap;
        const_cast<Component*>(src)->Reflect(cap);
        ApplyReflector apply(cap.values, map);
        dst->Reflect(apply);
    }
    if (runOnLoaded)
        for (auto& [src, dst] : pairs) dst->OnLoaded();
    if (pos) root->transform_->SetPosition(*pos);
    if (rot) root->transform_->SetRotation(*rot);
    --suppressWake_;
    // In a nested call, waking is left to the code that holds the outer count.
    if (suppressWake_ == 0) WakeTree(*root);
    return root;
}

}  // namespace engine
