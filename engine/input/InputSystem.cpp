/*
 * Turns queued raw events and scripted events into per-frame key, pointer, touch and axis state.
 * PollInput clears last frame's edges, moves due script events into the queue that Feed also
 * fills, applies the queue in order, and then derives the touch and the axes from the resulting
 * key bits. An event that would hide an edge of this frame stays at the front of the queue, and
 * everything behind it waits too. Queries only read what the last poll left.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ContentSettings.h"
#include "engine/input/InputLog.h"

#include <cmath>

namespace engine {
namespace {

// The most recently constructed system. The destructor clears it only if it still points to the
// dying object, so a newer system stays registered when an older one goes away later.
InputSystem* g_current = nullptr;

// Scripted pointer positions are pixels of this screen, top-left origin.
constexpr float kScriptWidth = 1280, kScriptHeight = 720;

// An event is due once the game time is within this of its time: frame times are summed in floats, and a
// 1/60 s frame must not miss an event at exactly 1.5 s by a rounding error.
constexpr double kDueSlack = 1e-6;

}  // namespace

InputSystem::InputSystem() {
    g_current = this;
    LoadAxes();
}

InputSystem::~InputSystem() {
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Current() {
    if (g_current) return g_current;
    if (!Engine::Exists()) return nullptr;
    // The constructor sets g_current, so later calls return early above.
    return &Engine::Get().GetOrAddSubsystem<InputSystem>();
}

void InputSystem::LoadAxes() {
    const auto& configured = ContentSettings::Current().inputAxes();
    if (configured.empty()) {
        AxisState h;
        h.name = "Horizontal";
        h.positive = KeyCode::RightArrow, h.negative = KeyCode::LeftArrow;
        h.altPositive = KeyCode::D, h.altNegative = KeyCode::A;
        // Copying h carries over the default gravity, sensitivity and dead zone; the name and all
        // four keys are then replaced.
        AxisState v = h;
        v.name = "Vertical";
        v.positive = KeyCode::UpArrow, v.negative = KeyCode::DownArrow;
        v.altPositive = KeyCode::W, v.altNegative = KeyCode::S;
        axes_ = {h, v};
        return;
    }
    for (const auto& c : configured) {
        if (FindAxis(c.name)) {
            Debug::LogWarning("{}: input axis \"{}\" is defined twice in {}; the first one counts", kInputLog,
                              c.name, ContentSettings::FilePath());
            continue;
        }
        AxisState a;
        a.name = c.name;
        a.gravity = c.gravity;
        a.sensitivity = c.sensitivity;
        a.dead = c.dead;
        // An empty key name means deliberately unbound and gives no warning. An unbound key stays
        // None, whose bit Apply never sets, so it reads as not held.
        auto key = [&](const std::string& text, KeyCode& out) {
            if (text.empty()) return;
            if (!ParseKeyCode(text, out))
                Debug::LogWarning("{}: input axis \"{}\" in {}: no key named \"{}\"; left unbound", kInputLog,
                                  c.name, ContentSettings::FilePath(), text);
        };
        key(c.positive, a.positive);
        key(c.negative, a.negative);
        key(c.altPositive, a.altPositive);
        key(c.altNegative, a.altNegative);
        axes_.push_back(std::move(a));
    }
}

// The returned pointer refers into axes_, which is filled only during construction, so later
// lookups are not invalidated by growth.
const InputSystem::AxisState* InputSystem::FindAxis(std::string_view name) const {
    for (const auto& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

InputSystem::AxisState* InputSystem::FindAxis(std::string_view name) {
    return const_cast<AxisState*>(static_cast<const InputSystem*>(this)->FindAxis(name));
}

void InputSystem::SetScript(ScriptedInput script) {
    script_ = std::move(script);
    // Playback starts at the first event, but event times are compared with the engine clock, not
    // with the moment of this call: at 10 s, leading events with t up to 10 are all due at the
    // next poll. Events already queued from an earlier script remain queued.
    scriptNext_ = 0;
}

void InputSystem::Enqueue(const ScriptedInput::Event& e) {
    using Kind = ScriptedInput::Event::Kind;
    std::string origin = fmt::format("scripted input event [{}] at t={}", e.index, e.t);
    switch (e.kind) {
        case Kind::Key:
            queue_.push_back({Pending::Kind::Raw, InputEvent::KeyChange(e.key, e.down), {}, 0, origin});
            break;
        case Kind::Axis:
            queue_.push_back({Pending::Kind::Axis, {}, e.name, e.value, origin});
            break;
        case Kind::Press:
            queue_.push_back({Pending::Kind::Press, {}, e.name, 0, origin});
            break;
        case Kind::Pointer: {
            // Top-left pixels of the 1280x720 script screen to bottom-left pixels of the real one.
            Vector2 at{e.pointer.x * static_cast<float>(Screen::width) / kScriptWidth,
                       (kScriptHeight - e.pointer.y) * static_cast<float>(Screen::height) / kScriptHeight};
            // For example, on a 1920x1080 screen the script point (640, 180) becomes x = 640 *
            // 1920 / 1280 = 960 and y = (720 - 180) * 1080 / 720 = 810. The move goes first, so
            // the pointer arrives even if the button change has to wait.
            queue_.push_back({Pending::Kind::Raw, InputEvent::Move(at), {}, 0, origin});
            if (e.phase != ScriptedInput::Event::Phase::Move)
                queue_.push_back({Pending::Kind::Raw,
                                  InputEvent::Button(0, e.phase == ScriptedInput::Event::Phase::Down, at),
                                  {},
                                  0,
                                  origin});
            break;
        }
    }
}

// Returns false when the change must wait for the next poll, true when it was applied or changes
// nothing, so a repeated down makes no second edge. Down, up, down fed before one poll therefore
// takes three polls to play out.
bool InputSystem::SetKey(KeyCode k, bool isDown) {
    const size_t i = Index(k);
    if (isDown) {
        if (held_[i]) return true;
        if (up_[i]) return false;  // released in this frame: the new press shows next frame
        held_[i] = down_[i] = true;
    } else {
        if (!held_[i]) return true;
        if (down_[i]) return false;  // pressed in this frame: it stays held for this one
        held_[i] = false;
        up_[i] = true;
    }
    return true;
}

void InputSystem::ReleaseAll() {
    // Must be read before the loop clears the bit. Unlike SetKey, this never waits: a key pressed
    // in this same frame ends up with both its down and up edges set.
    if (held_[Index(KeyCode::Mouse0)]) touchCanceled_ = true;
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i]) {
            held_[i] = false;
            up_[i] = true;
        }
}

// Only SetKey can make this return false; ignored events and failed lookups return true so that
// they leave the queue.
bool InputSystem::Apply(const Pending& p) {
    switch (p.kind) {
        case Pending::Kind::Raw: {
            const InputEvent& e = p.event;
            switch (e.type) {
                case InputEvent::Type::Key:
                    if (e.key == KeyCode::None || e.key >= KeyCode::Mouse0)
                        return true;  // not a keyboard key
                    return SetKey(e.key, e.down);
                case InputEvent::Type::MouseButton:
                    if (e.button < 0 || e.button > 2) return true;
                    // A button change that has to wait leaves the pointer alone; its position is
                    // taken when the change is finally applied.
                    if (!SetKey(MouseKey(e.button), e.down)) return false;
                    mouse_ = e.position;
                    return true;
                case InputEvent::Type::MouseMove:
                    mouse_ = e.position;
                    return true;
                case InputEvent::Type::FocusLost:
                    ReleaseAll();
                    return true;
            }
            return true;
        }
        case Pending::Kind::Axis:
            if (AxisState* a = FindAxis(p.name)) {
                // Value 0 hands the axis back to the keys. The smoothed value continues from the
                // last scripted one: from 1 with gravity 3 and no key held, a 1/60 s frame brings
                // it to 0.95, while the raw value drops to 0 at once.
                a->scripted = p.value != 0;
                a->scriptedValue = p.value;
            } else {
                Debug::LogWarning("{}: {}: no axis named \"{}\"", kInputLog, p.origin, p.name);
            }
            return true;
        case Pending::Kind::Press: {
            // The handler runs in the middle of the poll, so a query made from it sees the key
            // changes applied so far but still the previous poll's touch and axes.
            GameObject* target = GameObject::Find(p.name);
            const auto& handler = ScriptedInput::pressHandler();
            if (!target)
                Debug::LogWarning("{}: {}: no active object at \"{}\" to press", kInputLog, p.origin, p.name);
            else if (!handler)
                Debug::LogWarning("{}: {}: cannot press \"{}\": no UI click handler is installed", kInputLog,
                                  p.origin, p.name);
            else if (!handler(*target))
                Debug::LogWarning("{}: {}: \"{}\" took no click", kInputLog, p.origin, p.name);
            return true;
        }
    }
    return true;
}

void InputSystem::UpdateTouch() {
    const bool held = Held(KeyCode::Mouse0), down = Down(KeyCode::Mouse0), up = Up(KeyCode::Mouse0);
    touchCount_ = 1;
    // Tested first because ReleaseAll also sets the up edge, which would otherwise read as Ended.
    // The release frame still counts as one touch although the button is no longer held.
    if (touchCanceled_)
        touch_.phase = TouchPhase::Canceled;
    else if (down)
        touch_.phase = TouchPhase::Began;
    else if (up)
        touch_.phase = TouchPhase::Ended;
    else if (held)
        touch_.phase = mouse_ == touchLast_ ? TouchPhase::Stationary : TouchPhase::Moved;
    else
        touchCount_ = 0;
    touch_.fingerId = 0;
    touch_.tapCount = 1;
    // Zero on the first frame, so movement made before the press is not reported as a drag.
    touch_.deltaPosition = down ? Vector2{} : mouse_ - touchLast_;
    touch_.position = mouse_;
    touch_.deltaTime = Time::unscaledDeltaTime();
    touchLast_ = mouse_;
}

void InputSystem::UpdateAxes(float dt) {
    for (AxisState& a : axes_) {
        // Opposite keys held together cancel to 0, and the value then decays by gravity as if
        // nothing were held.
        float target = ((Held(a.positive) || Held(a.altPositive)) ? 1.0f : 0.0f) -
                       ((Held(a.negative) || Held(a.altNegative)) ? 1.0f : 0.0f);
        if (a.scripted) {
            a.value = a.raw = a.scriptedValue;
            continue;
        }
        a.raw = target;
        if (target != 0) {
            if (a.value * target < 0) a.value = 0;  // snap: the opposite direction starts from rest
            // With sensitivity 3 and a 1/60 s frame, a value of 0.6 under target -1 snaps to 0 and
            // then moves to -0.05. A sensitivity of 0 or less jumps straight to the target.
            a.value = a.sensitivity > 0 ? Mathf::MoveTowards(a.value, target, a.sensitivity * dt) : target;
        } else {
            // A negative gravity is clamped to 0, which leaves the value where it is.
            a.value = Mathf::MoveTowards(a.value, 0, std::max(0.0f, a.gravity) * dt);
        }
    }
}

void InputSystem::PollInput() {
    // The edges must be cleared before the queue is applied: SetKey uses them to decide whether a
    // change left over from the last poll may now go through.
    down_.reset();
    up_.reset();
    touchCanceled_ = false;
    const double now = Engine::Get().clock.unscaledTime;
    const auto& events = script_.events();
    // Stops at the first event that is not yet due, so an event listed after it waits even if its
    // own time has passed.
    while (scriptNext_ < events.size() && events[scriptNext_].t <= now + kDueSlack)
        Enqueue(events[scriptNext_++]);
    // References into a deque survive push_back, which is all a press handler can cause here.
    while (!queue_.empty()) {
        if (!Apply(queue_.front())) break;
        queue_.pop_front();
    }
    UpdateTouch();
    UpdateAxes(Time::unscaledDeltaTime());
}

float InputSystem::Axis(std::string_view name, bool raw, const char* op) const {
    const AxisState* a = FindAxis(name);
    if (!a) {
        Debug::LogWarning("{}: Input.{}: no axis named \"{}\" in the input settings", kInputLog, op, name);
        return 0;
    }
    if (raw) return a->raw;
    // The dead zone affects only the returned smoothed value, scripted ones included; the stored
    // value and the raw reading keep small amounts.
    return std::fabs(a->value) < a->dead ? 0.0f : a->value;
}

bool InputSystem::Button(std::string_view name, int which, const char* op) const {
    const AxisState* a = FindAxis(name);
    if (!a) {
        Debug::LogWarning("{}: Input.{}: no button named \"{}\" in the input settings", kInputLog, op, name);
        return false;
    }
    auto test = [&](KeyCode k) {
        if (k == KeyCode::None) return false;
        return which == 0 ? Held(k) : which == 1 ? Down(k) : Up(k);
    };
    // Negative keys and scripted axis values play no part here. Each key is tested separately, so
    // pressing the alternative key while the main one is held reports a new down.
    return test(a->positive) || test(a->altPositive);
}

}  // namespace engine
