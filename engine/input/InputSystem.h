// InputSystem (internal to engine/input): the per-engine input state behind Input. It polls first in the
// PollInput phase (order kOrder), so the UI's event routing, which also polls there, sees this frame's input;
// a window backend that pumps its events inside PollInput must use a lower order (or feed before
// Engine::Frame), else its events land one frame later.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

#include <bitset>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem : public Subsystem {
  public:
    static constexpr int kOrder = -100;

    InputSystem();
    ~InputSystem() override;
    int order() const override { return kOrder; }

    // The running engine's input state (made on first use); null when no engine runs.
    static InputSystem* Current();

    void Feed(const InputEvent& e) { queue_.push_back(Pending{Pending::Kind::Raw, e, {}, 0, {}}); }
    void SetScript(ScriptedInput script);
    bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }

    void PollInput() override;

    bool Held(KeyCode k) const { return held_[Index(k)]; }
    bool Down(KeyCode k) const { return down_[Index(k)]; }
    bool Up(KeyCode k) const { return up_[Index(k)]; }
    Vector2 mouse() const { return mouse_; }
    int touchCount() const { return touchCount_; }
    const Touch& touch() const { return touch_; }
    // Null (with a warning naming `op`) for an unknown axis.
    float Axis(std::string_view name, bool raw, const char* op) const;
    bool Button(std::string_view name, int which, const char* op) const;  // which: 0 held, 1 down, 2 up

  private:
    struct AxisState {
        std::string name;
        KeyCode positive = KeyCode::None, negative = KeyCode::None;
        KeyCode altPositive = KeyCode::None, altNegative = KeyCode::None;
        float gravity = 3, sensitivity = 3, dead = 0.001f;
        float value = 0;
        float raw = 0;
        bool scripted = false;
        float scriptedValue = 0;
    };
    struct Pending {
        enum class Kind { Raw, Axis, Press };
        Kind kind;
        InputEvent event;
        std::string name;  // axis name or object path
        float value;
        std::string origin;  // "script event [3] at t=4" for warnings
    };

    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static KeyCode MouseKey(int button) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
    }
    void LoadAxes();
    const AxisState* FindAxis(std::string_view name) const;
    AxisState* FindAxis(std::string_view name);
    void Enqueue(const ScriptedInput::Event& e);
    bool Apply(const Pending& p);  // false: it must wait for the next poll
    bool SetKey(KeyCode k, bool isDown);
    void ReleaseAll();
    void UpdateTouch();
    void UpdateAxes(float dt);

    std::bitset<static_cast<size_t>(KeyCode::Count)> held_, down_, up_;
    Vector2 mouse_;
    Vector2 touchLast_;
    Touch touch_;
    int touchCount_ = 0;
    bool touchCanceled_ = false;
    std::deque<Pending> queue_;
    ScriptedInput script_;
    size_t scriptNext_ = 0;
    std::vector<AxisState> axes_;
};

}  // namespace engine
