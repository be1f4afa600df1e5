#include "gameplay/input/NewTouch.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

namespace {
struct NewTouchState {
    engine::Vector3 InputVector;
    engine::Ref<engine::Image> joystickImage;
};
NewTouchState& Shared() { return engine::Engine::Get().State<NewTouchState>(); }
}  // namespace

engine::Vector3& NewTouch::InputVector() { return Shared().InputVector; }
engine::Ref<engine::Image>& NewTouch::joystickImage() { return Shared().joystickImage; }

void NewTouch::Centre() {
    InputVector() = engine::Vector3::zero();
    if (joystickImage()) joystickImage()->rectTransform().SetAnchoredPosition(engine::Vector2::zero());
}

void NewTouch::Start() {
    bgImage = GetComponent<engine::Image>();
    joystickImage() = nullptr;
    if (transform().childCount() > 0) joystickImage() = transform().GetChild(0)->GetComponent<engine::Image>();
    Centre();
}

void NewTouch::Update() {
    // The back key also opens the pause panel; the character must not walk on behind it.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Centre();
}

void NewTouch::OnPointerDown(const engine::PointerEventData& e) {
    if (engine::PlayerPrefs::GetInt(PlayerKeys::FirstTimeClicked) == 0)
        engine::PlayerPrefs::SetInt(PlayerKeys::FirstTimeClicked, 1);
    // A tap already moves the character.
    OnDrag(e);
}

void NewTouch::OnDrag(const engine::PointerEventData& e) {
    if (!bgImage) return;
    engine::RectTransform& bg = bgImage->rectTransform();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(bg, e.position, e.pressEventCamera, local))
        return;
    const engine::Vector2 size = bg.rect().size();
    if (size.x <= 0 || size.y <= 0) return;  // a collapsed background has no point to map (no division by 0)
    const float px = local.x / size.x;
    const float py = local.y / size.y;
    InputVector() = engine::Vector3(2 * px + 1, 0, 2 * py - 1);
    // Normalised as a whole, not clamped per axis: a corner drag points at 45 degrees with length 1.
    if (InputVector().magnitude() > 1) InputVector() = InputVector().normalized();
    if (joystickImage())
        joystickImage()->rectTransform().SetAnchoredPosition(
            engine::Vector2(InputVector().x * size.x * 0.5f, InputVector().z * size.y * 0.5f));
}

void NewTouch::OnPointerUp(const engine::PointerEventData&) { Centre(); }

void NewTouch::RegisterMethods(engine::MethodTable& m) { m.Add("MakeCentre", &NewTouch::MakeCentre); }

}  // namespace game
