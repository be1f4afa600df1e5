// TweenArgs: the small table of named values a tween takes, written in place:
//
//     Tween::MoveFrom(frame, {{"y", 600}, {"time", 0.2f}, {"easetype", "easeInCubic"}, {"islocal", true}});
//     Tween::ScaleFrom(star, {{"scale", Vector3(3, 3, 1)}, {"time", 0.3f}, {"oncomplete", "StarShown"}});
//
// Keys are compared without regard to case. A value is a number (int, float or double), a bool, a string, a
// Vector2/Vector3, a GameObject (or Ref) or an EaseType / LoopType. Which keys an operation takes is listed
// in Tween.h; a key it does not take, or a value of the wrong kind, is warned about and ignored.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class LoopType { None, Loop, PingPong };

class TweenArgs {
  public:
    class Value {
      public:
        Value(int v) : v_(static_cast<float>(v)) {}
        Value(float v) : v_(v) {}
        Value(double v) : v_(static_cast<float>(v)) {}
        Value(bool v) : v_(v) {}
        Value(const char* s) : v_(std::string(s)) {}
        Value(std::string s) : v_(std::move(s)) {}
        Value(Vector2 v) : v_(Vector3(v.x, v.y, 0)) {}
        Value(Vector3 v) : v_(v) {}
        Value(GameObject* go) : v_(Ref<GameObject>(go)) {}
        Value(Ref<GameObject> go) : v_(std::move(go)) {}
        Value(EaseType e) : v_(e) {}
        Value(LoopType l) : v_(l) {}

        const float* number() const { return std::get_if<float>(&v_); }
        const bool* boolean() const { return std::get_if<bool>(&v_); }
        const std::string* string() const { return std::get_if<std::string>(&v_); }
        const Vector3* vector() const { return std::get_if<Vector3>(&v_); }
        const Ref<GameObject>* object() const { return std::get_if<Ref<GameObject>>(&v_); }
        const EaseType* ease() const { return std::get_if<EaseType>(&v_); }
        const LoopType* loop() const { return std::get_if<LoopType>(&v_); }

      private:
        std::variant<float, bool, std::string, Vector3, Ref<GameObject>, EaseType, LoopType> v_;
    };

    TweenArgs() = default;
    TweenArgs(std::initializer_list<std::pair<std::string, Value>> entries) : entries_(entries) {}

    // Adds or replaces a key.
    TweenArgs& Set(std::string key, Value value);
    // Null when the key is absent.
    const Value* Find(std::string_view key) const;
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace engine
