// Pointer routing through the UI system: presses, releases, clicks, drags and hover go to the topmost raycast
// target (or the nearest ancestor that handles the event), following the rules in UiSystem.h.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/MethodBinding.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <fstream>

namespace {

using bt_test::ClickOnly;
using bt_test::PointerProbe;
using bt_test::UiFixture;
using engine::Button;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Log = std::vector<std::string>;

// The handler a button binding names in content.
class ScreenHandler : public engine::Behaviour {
    BT_OBJECT(ScreenHandler, engine::Behaviour)
public:
    std::vector<std::string> calls;
    void ButtonActions(std::string button) { calls.push_back(button); }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("ButtonActions", &ScreenHandler::ButtonActions);
    }
};

class PointerRouting : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    PointerProbe* Probe(RectTransform* rt) {
        auto* p = rt->gameObject().AddComponent<PointerProbe>();
        p->log = &log_;
        return p;
    }
    // A 200x100 button centred at `pos` from the screen centre (640, 360) whose clicks reach the handler.
    Button* MakeButton(const std::string& name, Vector2 pos, ScreenHandler* handler) {
        RectTransform* rt = MakeBox(canvas, name, pos, {200, 100});
        auto* b = rt->gameObject().AddComponent<Button>();
        engine::MethodBinding call;
        call.target = &handler->gameObject();
        call.component = "ScreenHandler";
        call.method = "ButtonActions";
        call.arg = name;
        call.hasArg = true;
        b->onClick.push_back(call);
        return b;
    }
    void Tap(Vector2 p) {
        ui().PointerDown(0, p);
        ui().PointerUp(0, p);
    }

    RectTransform* canvas = nullptr;
    Log log_;
};

TEST_F(PointerRouting, ClickWhenReleasedOverThePressedButton) {
    auto* handler = GameObject::Create("HUD")->AddComponent<ScreenHandler>();
    Button* jump = MakeButton("Jump", {0, 0}, handler);
    int listened = 0;
    jump->clicked.Add([&] { ++listened; });
    Frames(1);
    Tap({640, 360});
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"Jump"}));
    EXPECT_EQ(listened, 1);
    // Pressed, wandered off and came back: still a click.
    ui().PointerDown(0, {640, 360});
    ui().PointerMove(0, {900, 600});
    ui().PointerMove(0, {650, 370});
    ui().PointerUp(0, {650, 370});
    EXPECT_EQ(handler->calls.size(), 2u);
}

TEST_F(PointerRouting, ReleaseElsewhereIsNoClick) {
    auto* handler = GameObject::Create("HUD")->AddComponent<ScreenHandler>();
    MakeButton("Punch", {-300, 0}, handler);
    MakeButton("Kick", {300, 0}, handler);
    RectTransform* empty = MakeBox(canvas, "Empty", {0, 250}, {100, 100});
    Probe(empty);
    Frames(1);
    // Pressed on Punch, released on Kick: neither clicks.
    ui().PointerDown(0, {340, 360});
    ui().PointerUp(0, {940, 360});
    // Pressed on Punch, released over nothing.
    ui().PointerDown(0, {340, 360});
    ui().PointerUp(0, {10, 10});
    EXPECT_TRUE(handler->calls.empty());
    // The pressed object still gets its up, wherever the release is.
    ui().PointerDown(0, {640, 610});
    ui().PointerUp(0, {10, 10});
    EXPECT_EQ(log_, (Log{"Empty:enter", "Empty:down", "Empty:up", "Empty:exit"}));
}

// The joystick case: a drag goes to the object that was pressed, also when the finger leaves it, and a drag
// starts only past the threshold.
TEST_F(PointerRouting, DragGoesToThePressedObject) {
    RectTransform* pad = MakeBox(canvas, "Pad", {-400, -200}, {200, 200});
    PointerProbe* probe = Probe(pad);
    MakeBox(canvas, "Neighbour", {0, -200}, {200, 200});
    Frames(1);
    ui().PointerDown(0, {240, 160});
    ui().PointerMove(0, {245, 163});  // within the 10 px threshold: no drag yet
    EXPECT_TRUE(probe->drags.empty());
    ui().PointerMove(0, {300, 160});
    ui().PointerMove(0, {640, 160});  // over the neighbour, still ours
    ui().PointerMove(0, {640, 160});  // not moving: nothing
    ASSERT_EQ(probe->drags.size(), 2u);
    EXPECT_EQ(probe->drags[1].position, (Vector2{640, 160}));
    EXPECT_EQ(probe->drags[1].delta, (Vector2{340, 0}));
    EXPECT_EQ(probe->drags[1].pressPosition, (Vector2{240, 160}));
    EXPECT_TRUE(probe->drags[1].dragging);
    EXPECT_EQ(probe->drags[1].pointerDrag.get(), &pad->gameObject());
    ui().PointerUp(0, {640, 160});
    EXPECT_EQ(log_, (Log{"Pad:enter", "Pad:down", "Pad:drag", "Pad:exit", "Pad:drag", "Pad:up"}));
}

// Overlapping targets: the later sibling is on top; reordering siblings changes it; a canvas with a higher
// sortingOrder is on top whatever its creation order; a nested canvas can sort itself below its parent.
TEST_F(PointerRouting, TopmostTargetWins) {
    auto* a = MakeBox(canvas, "A", {0, 0}, {300, 300});
    auto* b = MakeBox(canvas, "B", {50, 0}, {300, 300});
    auto* pa = a->gameObject().AddComponent<ClickOnly>();
    auto* pb = b->gameObject().AddComponent<ClickOnly>();
    Frames(1);
    Tap({650, 360});
    EXPECT_EQ(pa->clicks, 0);
    EXPECT_EQ(pb->clicks, 1);
    b->transform().SetAsFirstSibling();
    Tap({650, 360});
    EXPECT_EQ(pa->clicks, 1);
    // Outside the top one, the lower one is hit.
    Tap({820, 360});
    EXPECT_EQ(pb->clicks, 2);

    // A second root canvas made later but sorted below: A still wins; sorted above: it wins.
    RectTransform* second = MakeCanvas("Second", -5);
    auto* c = MakeBox(second, "C", {0, 0}, {600, 600});
    auto* pc = c->gameObject().AddComponent<ClickOnly>();
    Tap({650, 360});
    EXPECT_EQ(pa->clicks, 2);
    second->GetComponent<engine::Canvas>()->sortingOrder = 5;
    Tap({650, 360});
    EXPECT_EQ(pc->clicks, 1);

    // A nested canvas inside the top canvas, overriding its order to sit under everything.
    second->GetComponent<engine::Canvas>()->sortingOrder = -5;
    auto* nested = MakeRect(canvas, "Nested", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* nc = nested->gameObject().AddComponent<engine::Canvas>();
    auto* d = MakeBox(nested, "D", {0, 0}, {100, 100});
    auto* pd = d->gameObject().AddComponent<ClickOnly>();
    Tap({640, 360});
    EXPECT_EQ(pd->clicks, 1);  // without override it draws in sibling order: last, so on top
    nc->overrideSorting = true;
    nc->sortingOrder = -10;
    Tap({640, 360});
    EXPECT_EQ(pd->clicks, 1);
    EXPECT_EQ(pa->clicks, 3);
}

// A child without handlers passes each event to the nearest ancestor that handles it.
TEST_F(PointerRouting, EventsBubbleToTheNearestHandler) {
    auto* handler = GameObject::Create("HUD")->AddComponent<ScreenHandler>();
    Button* b = MakeButton("Throw", {0, 0}, handler);
    auto* label = MakeRect(b->GetComponent<RectTransform>(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    label->gameObject().AddComponent<engine::Text>()->text = "Throw";
    // A parent that handles only clicks: the press finds it through its click handler.
    auto* card = MakeBox(canvas, "Card", {-400, 0}, {200, 200});
    auto* cardClicks = card->gameObject().AddComponent<ClickOnly>();
    MakeBox(card, "Picture", {0, 0}, {100, 100});
    Frames(1);
    Tap({640, 360});  // on the label's text: the button clicks
    EXPECT_EQ(handler->calls.size(), 1u);
    Tap({240, 360});  // on the picture: the card clicks
    EXPECT_EQ(cardClicks->clicks, 1);
}

TEST_F(PointerRouting, DisabledButtonsDoNotClickButStillCoverWhatIsBelow) {
    auto* below = MakeBox(canvas, "Below", {0, 0}, {400, 400});
    auto* belowClicks = below->gameObject().AddComponent<ClickOnly>();
    auto* handler = GameObject::Create("HUD")->AddComponent<ScreenHandler>();
    Button* b = MakeButton("Jump", {0, 0}, handler);
    Frames(1);
    b->interactable = false;
    Tap({640, 360});
    EXPECT_TRUE(handler->calls.empty());
    EXPECT_EQ(belowClicks->clicks, 0);
    // Switched off by a CanvasGroup above it.
    b->interactable = true;
    auto* group = canvas->gameObject().AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Tap({640, 360});
    EXPECT_TRUE(handler->calls.empty());
    group->interactable = true;
    Tap({640, 360});
    EXPECT_EQ(handler->calls.size(), 1u);
    // A disabled Button component takes no events at all, and its image still covers what lies below.
    b->SetEnabled(false);
    Tap({640, 360});
    EXPECT_EQ(handler->calls.size(), 1u);
    EXPECT_EQ(belowClicks->clicks, 0);
}

TEST_F(PointerRouting, NonBlockingGraphicsLetPressesThrough) {
    auto* below = MakeBox(canvas, "Below", {0, 0}, {400, 400});
    auto* belowClicks = below->gameObject().AddComponent<ClickOnly>();
    auto* cover = MakeBox(canvas, "Cover", {0, 0}, {400, 400});
    auto* coverClicks = cover->gameObject().AddComponent<ClickOnly>();
    Frames(1);
    cover->GetComponent<engine::Image>()->raycastTarget = false;
    Tap({640, 360});
    EXPECT_EQ(belowClicks->clicks, 1);
    cover->GetComponent<engine::Image>()->raycastTarget = true;
    cover->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    Tap({640, 360});
    EXPECT_EQ(belowClicks->clicks, 2);
    cover->gameObject().SetActive(false);
    Tap({640, 360});
    EXPECT_EQ(belowClicks->clicks, 3);
    EXPECT_EQ(coverClicks->clicks, 0);
    // A transparent image still blocks (the usual invisible blocker).
    cover->gameObject().SetActive(true);
    cover->GetComponent<engine::CanvasGroup>()->blocksRaycasts = true;
    cover->GetComponent<engine::Image>()->color = engine::Color::clear();
    Tap({640, 360});
    EXPECT_EQ(coverClicks->clicks, 1);
}

// The overlay layer sits above every scene canvas, is routed even without an EventSystem and survives scene
// loads; without an EventSystem the scene canvases get no input.
TEST_F(PointerRouting, OverlayLayerIsAlwaysOnTopAndAlwaysRouted) {
    auto* scene = MakeBox(canvas, "SceneButton", {0, 0}, {400, 400});
    auto* sceneClicks = scene->gameObject().AddComponent<ClickOnly>();
    canvas->GetComponent<engine::Canvas>()->sortingOrder = 32000;
    engine::Canvas& overlay = ui().overlay();
    auto* toast = MakeBox(&overlay.rectTransform(), "Dialog", {0, 0}, {200, 200});
    auto* toastClicks = toast->gameObject().AddComponent<ClickOnly>();
    Frames(1);
    Tap({640, 360});
    EXPECT_EQ(toastClicks->clicks, 1);
    EXPECT_EQ(sceneClicks->clicks, 0);
    Tap({640, 200});
    EXPECT_EQ(sceneClicks->clicks, 1);
    EXPECT_EQ(ui().Raycast({640, 360}), &toast->gameObject());

    engine::DestroyImmediate(&engine::EventSystem::current()->gameObject());
    Tap({640, 200});
    EXPECT_EQ(sceneClicks->clicks, 1);
    Tap({640, 360});
    EXPECT_EQ(toastClicks->clicks, 2);

    engine::SceneManager::RegisterScene("Next", [] {});
    ASSERT_TRUE(eng().LoadSceneNow("Next"));
    Frames(1);
    EXPECT_EQ(&ui().overlay(), &overlay);
    Tap({640, 360});
    EXPECT_EQ(toastClicks->clicks, 3);
}

// A list in a ScrollRect: dragging on a row scrolls the content with the finger, clamped at the ends, and the
// row's button does not click; a plain tap on a row clicks it.
TEST_F(PointerRouting, ScrollRectDragsItsContentAndCancelsTheClick) {
    auto* handler = GameObject::Create("Screen")->AddComponent<ScreenHandler>();
    RectTransform* view = MakeBox(canvas, "Viewport", {0, 0}, {300, 300});  // y 210..510
    view->gameObject().AddComponent<engine::Mask>();
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll->content = content;
    for (int i = 0; i < 10; ++i) {
        RectTransform* row = MakeRect(content, "Row" + std::to_string(i), {0, 1}, {1, 1}, {0.5f, 1},
                                      {0, -100.0f * static_cast<float>(i)}, {0, 100});
        row->gameObject().AddComponent<engine::Image>();
        auto* b = row->gameObject().AddComponent<Button>();
        engine::MethodBinding call;
        call.target = &handler->gameObject();
        call.component = "ScreenHandler";
        call.method = "ButtonActions";
        call.arg = row->gameObject().name();
        call.hasArg = true;
        b->onClick.push_back(call);
    }
    Frames(1);
    Tap({640, 460});
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"Row0"}));
    // Row 5 is below the viewport: the mask hides it from the pointer.
    EXPECT_EQ(ui().Raycast({640, 150}), nullptr);

    ui().PointerDown(0, {640, 300});
    ui().PointerMove(0, {640, 320});
    ui().PointerMove(0, {640, 500});
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    ui().PointerUp(0, {640, 500});
    EXPECT_EQ(handler->calls.size(), 1u);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 700.0f, 1e-4f);
    // Dragging far past the end stops at the end.
    ui().PointerDown(0, {640, 250});
    ui().PointerMove(0, {640, 2000});
    EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-3f);
    ui().PointerMove(0, {640, -3000});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    ui().PointerUp(0, {640, -3000});
    EXPECT_EQ(handler->calls.size(), 1u);
    Tap({640, 460});
    EXPECT_EQ(handler->calls.back(), "Row0");
}

// The pressed state shows on the button while the finger is on it, also while the game is paused.
TEST_F(PointerRouting, PressedButtonsShowItWhilePaused) {
    auto* handler = GameObject::Create("HUD")->AddComponent<ScreenHandler>();
    Button* b = MakeButton("PauseClose", {0, 0}, handler);
    auto* image = b->GetComponent<engine::Image>();
    Frames(1);
    engine::Time::SetTimeScale(0);
    EXPECT_EQ(image->tint(), b->colors.normalColor);
    ui().PointerDown(0, {640, 360});
    Frames(12);
    EXPECT_EQ(image->tint(), b->colors.pressedColor);
    EXPECT_LT(image->drawColor().r, 0.8f);
    ui().PointerMove(0, {100, 100});  // slid off: no longer shown pressed
    Frames(12);
    EXPECT_EQ(image->tint(), b->colors.normalColor);
    ui().PointerMove(0, {640, 360});
    ui().PointerUp(0, {640, 360});
    Frames(12);
    EXPECT_EQ(image->tint(), b->colors.normalColor);
    EXPECT_EQ(handler->calls.size(), 1u);
    b->interactable = false;
    Frames(12);
    EXPECT_EQ(image->tint(), b->colors.disabledColor);
    engine::Time::SetTimeScale(1);
}

TEST_F(PointerRouting, MouseHoverHighlights) {
    auto* handler = GameObject::Create("HUD")->AddComponent<ScreenHandler>();
    Button* b = MakeButton("Menu", {0, 0}, handler);
    Frames(1);
    ui().PointerHover(0, {640, 360});
    EXPECT_EQ(b->currentSelectionState(), engine::SelectionState::Highlighted);
    ui().PointerDown(0, {640, 360});
    EXPECT_EQ(b->currentSelectionState(), engine::SelectionState::Pressed);
    ui().PointerUp(0, {640, 360}, /*keepHover=*/true);
    EXPECT_EQ(b->currentSelectionState(), engine::SelectionState::Highlighted);
    ui().PointerHover(0, {10, 10});
    EXPECT_EQ(b->currentSelectionState(), engine::SelectionState::Normal);
    // A touch leaves when it lifts.
    ui().PointerDown(3, {640, 360});
    ui().PointerUp(3, {640, 360});
    EXPECT_EQ(b->currentSelectionState(), engine::SelectionState::Normal);
}

// Scripted presses tap the object's centre through the same routing, and refuse what a finger could not
// reach.
TEST_F(PointerRouting, ScriptedPressTapsTheObject) {
    auto* handler = GameObject::Create("HUD")->AddComponent<ScreenHandler>();
    Button* jump = MakeButton("Jump", {200, 0}, handler);
    auto* label =
        MakeRect(jump->GetComponent<RectTransform>(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    label->gameObject().AddComponent<engine::Text>()->text = "Jump";
    Frames(1);
    EXPECT_TRUE(ui().Press(jump->gameObject()));
    EXPECT_TRUE(ui().Press(label->gameObject()));  // a label inside presses its button
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"Jump", "Jump"}));

    auto* popup = MakeBox(canvas, "Popup", {0, 0}, {800, 600});
    EXPECT_FALSE(ui().Press(jump->gameObject()));
    EXPECT_TRUE(log.Contains("'Popup'", engine::LogLevel::Warning));
    popup->gameObject().SetActive(false);
    jump->gameObject().SetActive(false);
    EXPECT_FALSE(ui().Press(jump->gameObject()));
    EXPECT_FALSE(ui().Press(popup->gameObject()));
    EXPECT_EQ(handler->calls.size(), 2u);
    EXPECT_FALSE(ui().IsPointerDown(engine::UiSystem::kScriptedPointerId));
}

}  // namespace

namespace {

// The whole path from engine/input: the mouse (touch 0) presses and releases a button; a scripted "press"
// event clicks a button by its path.
class InputRouting : public UiFixture {};

TEST_F(InputRouting, MouseAndScriptedPressesReachButtons) {
    auto* canvas = MakeCanvas();
    auto* handler = GameObject::Create("HUD")->AddComponent<ScreenHandler>();
    RectTransform* rt = MakeBox(canvas, "Jump", {0, 0}, {200, 100});
    auto* b = rt->gameObject().AddComponent<Button>();
    engine::MethodBinding call;
    call.target = &handler->gameObject();
    call.component = "ScreenHandler";
    call.method = "ButtonActions";
    call.arg = "Jump";
    call.hasArg = true;
    b->onClick.push_back(call);
    Frames(1);
    engine::Input::Feed(engine::InputEvent::Move({640, 360}));
    Frames(1);
    EXPECT_EQ(b->currentSelectionState(), engine::SelectionState::Highlighted);
    engine::Input::Feed(engine::InputEvent::Button(0, true, {640, 360}));
    Frames(1);
    EXPECT_EQ(b->currentSelectionState(), engine::SelectionState::Pressed);
    EXPECT_TRUE(handler->calls.empty());
    engine::Input::Feed(engine::InputEvent::Button(0, false, {650, 350}));
    Frames(1);
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"Jump"}));
    EXPECT_EQ(b->currentSelectionState(), engine::SelectionState::Highlighted);  // the mouse still hovers
    // Pressed, then dragged off before the release: no click.
    engine::Input::Feed(engine::InputEvent::Button(0, true, {640, 360}));
    Frames(1);
    engine::Input::Feed(engine::InputEvent::Move({100, 100}));
    Frames(1);
    engine::Input::Feed(engine::InputEvent::Button(0, false, {100, 100}));
    Frames(1);
    EXPECT_EQ(handler->calls.size(), 1u);

    const std::string script = dataDir + "/press.json";
    {
        std::ofstream out(script);
        out << R"([{"t": 0, "press": "/Canvas/Jump"}, {"t": 0, "pointer": [640, 360], "phase": "down"},
                   {"t": 0, "pointer": [640, 360], "phase": "up"}])";
    }
    std::string error;
    ASSERT_TRUE(engine::LoadScriptedInput(script, error)) << error;
    Frames(3);
    EXPECT_EQ(handler->calls.size(), 3u);
}

}  // namespace
