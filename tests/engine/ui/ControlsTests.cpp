// Toggles, toggle groups, dropdowns and the method bindings they call, driven by taps through the UI system.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/MethodBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using bt_test::UiFixture;
using engine::GameObject;
using engine::MethodBinding;
using engine::RectTransform;

// Taps controls at screen points and checks both their state and the methods they call. A tap goes
// through the UI system to the control, which changes its value and runs its bindings; a binding
// finds its object, component and method by name and passes either the control's value or a fixed
// argument. The methods here append a line to one list, so comparing that list checks which calls
// were made, with what and in what order. Boxes are placed from the screen centre (640, 360), so
// one at (100, 0) is tapped at (740, 360).
class Settings : public engine::Behaviour {
    BT_OBJECT(Settings, engine::Behaviour)
public:
    std::vector<std::string> calls;
    void SetMusic(bool on) { calls.push_back(std::string("music ") + (on ? "on" : "off")); }
    void SetQuality(int q) { calls.push_back("quality " + std::to_string(q)); }
    void Named(std::string s) { calls.push_back("named " + s); }
    // Bindings can reach a method only under a name registered here; an unregistered one such as
    // "Nope" ends in a warning.
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("SetMusic", &Settings::SetMusic);
        m.Add("SetQuality", &Settings::SetQuality);
        m.Add("Named", &Settings::Named);
    }
};

// Sets no argument, so the method receives the control's own value. A caller that wants a fixed
// one sets both arg and hasArg on the result.
MethodBinding Bind(GameObject& target, const char* component, const char* method) {
    MethodBinding b;
    b.target = &target;
    b.component = component;
    b.method = method;
    return b;
}

class Controls : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        settings = GameObject::Create("Settings")->AddComponent<Settings>();
    }
    engine::Toggle* MakeToggle(const std::string& name, engine::Vector2 pos, bool on) {
        RectTransform* rt = MakeBox(canvas, name, pos, {60, 60});
        RectTransform* check = MakeBox(rt, "Checkmark", {0, 0}, {40, 40});
        auto* t = rt->gameObject().AddComponent<engine::Toggle>();
        t->graphic = check->GetComponent<engine::Image>();
        // Set quietly, so giving a toggle its first state does not count as a change.
        t->SetIsOnWithoutNotify(on);
        return t;
    }
    // Press and release share a point and a pointer id with no frame between them, which makes a
    // click and not a drag.
    void Tap(engine::Vector2 p) {
        ui().PointerDown(0, p);
        ui().PointerUp(0, p);
    }
    RectTransform* canvas = nullptr;
    Settings* settings = nullptr;
};

TEST_F(Controls, ToggleFlipsOnClickAndPassesItsState) {
    engine::Toggle* music = MakeToggle("Music", {0, 0}, true);
    music->onValueChanged.push_back(Bind(settings->gameObject(), "Settings", "SetMusic"));
    MethodBinding fixed = Bind(settings->gameObject(), "Settings", "Named");
    fixed.arg = "Music";
    // With this set, the binding passes "Music" whether the toggle went on or off.
    fixed.hasArg = true;
    music->onValueChanged.push_back(fixed);
    Frames(2);
    auto* check = music->graphic.get();
    EXPECT_FLOAT_EQ(check->tint().a, 1);
    Tap({640, 360});
    EXPECT_FALSE(music->isOn());
    // The state flips within the tap, but the checkmark's alpha is read only after some frames,
    // which leaves time for a fade.
    Frames(12);
    EXPECT_FLOAT_EQ(check->tint().a, 0);
    Tap({640, 360});
    EXPECT_TRUE(music->isOn());
    // Both bindings run at each flip, in the order they were added.
    EXPECT_EQ(settings->calls,
              (std::vector<std::string>{"music off", "named Music", "music on", "named Music"}));
    // Without notify nothing is called.
    music->SetIsOnWithoutNotify(false);
    EXPECT_EQ(settings->calls.size(), 4u);
}

TEST_F(Controls, ToggleGroupKeepsOneOn) {
    auto* group = canvas->gameObject().AddComponent<engine::ToggleGroup>();
    engine::Toggle* easy = MakeToggle("Easy", {-100, 0}, true);
    engine::Toggle* hard = MakeToggle("Hard", {100, 0}, false);
    // The toggles join with exactly one of them on, so the group starts in a valid state.
    easy->SetGroup(group);
    hard->SetGroup(group);
    Frames(1);
    Tap({740, 360});
    EXPECT_TRUE(hard->isOn());
    EXPECT_FALSE(easy->isOn());
    // Clicking the one that is on leaves it on.
    Tap({740, 360});
    EXPECT_TRUE(hard->isOn());
    ASSERT_EQ(group->ActiveToggles().size(), 1u);
    group->allowSwitchOff = true;
    // The same tap that had no effect above now switches the toggle off, and the group may be left
    // with none on.
    Tap({740, 360});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, DropdownOpensAListAndPicksAnOption) {
    RectTransform* rt = MakeBox(canvas, "Quality", {0, 100}, {240, 50});
    RectTransform* caption = MakeRect(rt, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* captionText = caption->gameObject().AddComponent<engine::Text>();
    auto* d = rt->gameObject().AddComponent<engine::Dropdown>();
    d->options = {{"Low"}, {"Medium"}, {"High"}};
    d->captionText = captionText;
    d->onValueChanged.push_back(Bind(settings->gameObject(), "Settings", "SetQuality"));
    // Something under the list that must not get the tap that picks an option.
    auto* under = MakeBox(canvas, "Under", {0, -50}, {600, 300});
    // Covers y 160 to 460 on screen, which takes in the three rows hanging from 435 down to 285.
    auto* underClicks = under->gameObject().AddComponent<bt_test::ClickOnly>();
    Frames(1);
    // The caption shows the first option before anything has been picked.
    EXPECT_EQ(captionText->text, "Low");
    Tap({640, 460});
    ASSERT_TRUE(d->IsExpanded());
    ASSERT_EQ(d->items().size(), 3u);
    // Rows hang below the dropdown, one dropdown-height each: "High" is the third.
    RectTransform* high = d->items()[2]->GetComponent<RectTransform>();
    // The dropdown is 50 high around y = 460, so its lower edge is at 435 and the rows must stay
    // below that.
    EXPECT_LT(high->worldRect().yMax(), 435.0f);
    // Press refuses an object that something else covers, so success also shows that the list lies
    // above the box.
    EXPECT_TRUE(ui().Press(*d->items()[2]));
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(captionText->text, "High");
    EXPECT_FALSE(d->IsExpanded());
    // Opening the list calls nothing; the pick makes the one call, with the option's index.
    EXPECT_EQ(settings->calls, (std::vector<std::string>{"quality 2"}));
    EXPECT_EQ(underClicks->clicks, 0);
    // Opened again, a tap elsewhere only closes it.
    Tap({640, 460});
    ASSERT_TRUE(d->IsExpanded());
    // This point is outside the dropdown, its list and the box under it.
    Tap({100, 100});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 2);
    Frames(1);  // the closed list's objects are gone at the end of the frame
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
    // Values are clamped to the options.
    d->SetValue(9);
    EXPECT_EQ(d->value(), 2);
    d->SetValue(-3);
    EXPECT_EQ(d->value(), 0);
    // SetValue does call the bindings, and they get the clamped value, not the -3 passed in.
    EXPECT_EQ(settings->calls.back(), "quality 0");
}

// A binding whose target, component or method is missing warns and calls nothing.
TEST_F(Controls, BrokenBindingsWarn) {
    RectTransform* rt = MakeBox(canvas, "Play", {0, 0}, {100, 100});
    auto* b = rt->gameObject().AddComponent<engine::Button>();
    GameObject* gone = GameObject::Create("Gone");
    // The first three bindings each fail for a different reason. The working one comes last, which
    // shows that a failure does not stop those after it.
    b->onClick.push_back(Bind(*gone, "Settings", "Named"));
    b->onClick.push_back(Bind(settings->gameObject(), "Nope", "Named"));
    b->onClick.push_back(Bind(settings->gameObject(), "Settings", "Nope"));
    MethodBinding ok = Bind(settings->gameObject(), "Behaviour", "Named");  // a base class name matches
    ok.arg = "Play";
    ok.hasArg = true;
    b->onClick.push_back(ok);
    // Destroyed after the binding was stored, so the button holds a target that no longer exists
    // when it is tapped.
    engine::DestroyImmediate(gone);
    Frames(1);
    // Leaves only the tap's own warnings to be counted below.
    log.Clear();
    Tap({640, 360});
    EXPECT_EQ(settings->calls, (std::vector<std::string>{"named Play"}));
    // One warning for each broken binding and none for the one that works.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("missing or destroyed"));
    EXPECT_TRUE(log.Contains("has no Nope component"));
    EXPECT_TRUE(log.Contains("no method 'Nope'"));
}

}  // namespace
