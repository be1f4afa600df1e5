// UI loaded from a scene file: every UI component's fields read by the content loader, anchors placing
// objects (the object's "position" keeps only z, unless the file gives no RectTransform), a button's onClick
// binding by path, and the joystick-like arrangement driven through the pointer routing.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <filesystem>
#include <fstream>

namespace {

using bt_test::UiFixture;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Receiving end for the button binding. It stores each argument it is called with, so a test can
// compare the whole list and catch a missing call as well as a doubled one.
class HudScreen : public engine::Behaviour {
    BT_OBJECT(HudScreen, engine::Behaviour)
public:
    std::vector<std::string> calls;
    void ButtonActions(std::string b) { calls.push_back(b); }
    // Content finds the method by this string, so it has to stay equal to the "method" value in
    // the Jump button's onClick entry.
    static void RegisterMethods(engine::MethodTable& m) { m.Add("ButtonActions", &HudScreen::ButtonActions); }
};

// A stick like the level HUD's: pressing or dragging on the pad turns the pointer into a vector of length at
// most 1, with the pad's pivot at its lower right corner.
class Stick : public engine::Behaviour {
    BT_OBJECT(Stick, engine::Behaviour)
public:
    // Last computed direction. It holds its value between pointer events and returns to zero on
    // release.
    Vector2 input;
    // A press is treated as a drag to the same spot, so a tap without any movement already gives a
    // value.
    void OnPointerDown(const engine::PointerEventData& e) override { OnDrag(e); }
    void OnDrag(const engine::PointerEventData& e) override {
        auto& rt = *GetComponent<RectTransform>();
        Vector2 local;
        // When the screen point cannot be converted, the method leaves early and the previous
        // input stays in force.
        if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position,
                                                                              e.pressEventCamera, local))
            return;
        const Vector2 size = rt.rect().size();
        // The local origin is the pivot, here the lower right corner, so across a 200 by 200 pad x
        // runs from -200 to 0 and y from 0 to 200. The pad's centre is local (-100, 100), which
        // gives 2 * -100 / 200 + 1 = 0 and 2 * 100 / 200 - 1 = 0. The +1 and -1 fit a pivot of (1,
        // 0) and have to change with it.
        input = {2 * local.x / size.x + 1, 2 * local.y / size.y - 1};
        // Shorter vectors are left alone, so inside the unit circle the length still tells how far
        // the stick is pushed. Beyond it just the direction survives.
        if (input.magnitude() > 1) input = input.normalized();
    }
    void OnPointerUp(const engine::PointerEventData&) override { input = {}; }
};

// Gives each test its own content folder with a settings file that lists one scene, "Hud". A test
// writes scenes/Hud.json itself and then calls LoadContent.
class UiContent : public UiFixture {
protected:
    // The base setup runs first, since the content path is built from dataDir. HudScreen and Stick
    // are registered here so that a scene file can name them as component types.
    void SetUp() override {
        UiFixture::SetUp();
        engine::Register<HudScreen>();
        engine::Register<Stick>();
        content = dataDir + "/content";
        Write("settings.json", R"({"productName": "UI Test", "identifier": "com.example.ui", "version": "1",
                                   "scenes": ["Hud"]})");
        engine::Application::SetDataPath(content);
    }
    // Takes a path relative to the content folder. Parent folders are created first because an
    // ofstream does not create them, and an existing file is replaced. The stream is a temporary
    // that closes at the end of its statement, so the text is on disk when the method returns.
    void Write(const std::string& rel, const std::string& text) {
        const std::filesystem::path p = std::filesystem::path(content) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    std::string content;
};

TEST_F(UiContent, SceneFileBuildsAWorkingHud) {
    // References between objects are written as paths: "." is the object itself, ".." its parent,
    // a bare name such as "List" a child, and a leading slash starts from the scene root. Jump
    // carries a deliberately odd position of 999, 999 to show that x and y give way to the
    // anchors.
    Write("scenes/Hud.json", R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem", "pixelDragThreshold": 5}]},
      {"name": "Canvas", "components": [
          {"type": "RectTransform"},
          {"type": "Canvas", "sortingOrder": 2, "renderMode": "ScreenSpaceOverlay"},
          {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
          {"type": "HudScreen"}],
       "children": [
          {"name": "Jump", "position": [999, 999, 3], "components": [
              {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
               "anchoredPosition": [-20, 20], "sizeDelta": [150, 150]},
              {"type": "Image", "color": [1, 0.5, 0, 1], "sprite": "", "imageType": "Filled", "fillMethod": "Radial360",
               "fillOrigin": 2, "fillAmount": 0.75, "fillClockwise": false, "preserveAspect": true,
               "raycastTarget": true},
              {"type": "Button", "interactable": true, "targetGraphic": ".",
               "colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0},
               "onClick": [{"target": "/Canvas", "component": "HudScreen", "method": "ButtonActions",
                            "arg": "Jump", "hasArg": true}]}],
           "children": [
              {"name": "Label", "components": [
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  {"type": "Text", "text": "JUMP", "fontSize": 30, "fontStyle": "Bold", "alignment": "MiddleCenter",
                   "color": [1, 1, 1, 1], "lineSpacing": 1, "horizontalOverflow": "Overflow",
                   "resizeTextForBestFit": false, "resizeTextMinSize": 10, "resizeTextMaxSize": 40,
                   "raycastTarget": false}]}]},
          {"name": "Badge", "position": [100, 50, 0], "components": [{"type": "Image"}]},
          {"name": "Pad", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [1, 0],
               "anchoredPosition": [300, 50], "sizeDelta": [200, 200]},
              {"type": "Image"}, {"type": "Stick"}]},
          {"name": "Options", "components": [
              {"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5, "interactable": true,
                                          "blocksRaycasts": true},
              {"type": "ToggleGroup", "allowSwitchOff": false}, {"type": "Mask", "showMaskGraphic": false},
              {"type": "ScrollRect", "content": "List", "viewport": ".", "horizontal": false, "vertical": true}],
           "children": [
              {"name": "List", "components": [{"type": "RectTransform"}]},
              {"name": "Sound", "components": [
                  {"type": "RectTransform"}, {"type": "Image"},
                  {"type": "Toggle", "isOn": false, "graphic": ".", "group": "..", "onValueChanged": []}]},
              {"name": "Quality", "components": [
                  {"type": "RectTransform"}, {"type": "Image"},
                  {"type": "Dropdown", "options": [{"text": "Low"}, {"text": "High"}], "value": 1,
                   "captionText": "/Canvas/Jump/Label", "onValueChanged": []}]}]}]}
    ]})");
    std::string error;
    // Content has to be loaded before the scene, which is then opened by the name given in the
    // settings.
    ASSERT_TRUE(engine::LoadContent(error)) << error;
    // On failure the last log line is printed as the likely reason. The empty check is needed
    // because back() on an empty container is undefined.
    ASSERT_TRUE(eng().LoadSceneNow("Hud")) << (log.lines.empty() ? "" : log.lines.back().text);
    Frames(1);

    GameObject* jump = GameObject::Find("/Canvas/Jump");
    ASSERT_NE(jump, nullptr);
    auto* rt = jump->GetComponent<RectTransform>();
    const engine::Rect r = rt->worldRect();
    // Both anchors sit at the canvas's lower right corner, (1280, 0). The offset (-20, 20) moves
    // the pivot, which is the button's own lower right corner, to (1260, 20), so the right edge is
    // at 1260 and the bottom edge at 20.
    EXPECT_NEAR(r.xMax(), 1260, 1e-3f);
    EXPECT_NEAR(r.yMin(), 20, 1e-3f);
    EXPECT_NEAR(jump->transform().localPosition().z, 3, 1e-6f);  // the file's position keeps only z
    // Without a RectTransform in the file, the image gets one that starts where the object was put.
    auto* badge = GameObject::Find("/Canvas/Badge")->GetComponent<RectTransform>();
    ASSERT_NE(badge, nullptr);
    // The canvas centre is (640, 360), and the file's position (100, 50) is added to it as an
    // offset.
    EXPECT_NEAR(badge->worldRect().center().x, 640 + 100, 1e-3f);
    EXPECT_NEAR(badge->worldRect().center().y, 360 + 50, 1e-3f);
    auto* image = jump->GetComponent<engine::Image>();
    // The file gives these enums as strings, while fillOrigin is a plain number.
    EXPECT_EQ(image->type, engine::ImageType::Filled);
    EXPECT_EQ(image->fillMethod, engine::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_FALSE(image->fillClockwise);
    auto* label = GameObject::Find("/Canvas/Jump/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(engine::EventSystem::current()->pixelDragThreshold, 5);

    // The press has to travel from the button through the onClick path to the HudScreen on the
    // canvas. A list with exactly one "Jump" shows that one press makes one call.
    ASSERT_TRUE(ui().Press(*jump));
    auto* hud = GameObject::Find("Canvas")->GetComponent<HudScreen>();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"Jump"}));
    auto* quality = GameObject::Find("/Canvas/Options/Quality")->GetComponent<engine::Dropdown>();
    // Values count from zero, so 1 is the second option, "High". That text has replaced the "JUMP"
    // which the file gave the same label.
    EXPECT_EQ(quality->value(), 1);
    EXPECT_EQ(label->text, "High");  // the dropdown shows its value in the caption it was given
    auto* sound = GameObject::Find("/Canvas/Options/Sound")->GetComponent<engine::Toggle>();
    // Comparing pointers proves that ".." led to the group on the parent object itself, not to
    // some other ToggleGroup.
    EXPECT_EQ(sound->group(), GameObject::Find("/Canvas/Options")->GetComponent<engine::ToggleGroup>());
    EXPECT_EQ(GameObject::Find("/Canvas/Options")->GetComponent<engine::ScrollRect>()->content.get(),
              GameObject::Find("/Canvas/Options/List")->GetComponent<RectTransform>());

    // The stick: a tap at the pad's centre is (0, 0); at its right edge (1, 0); towards the upper right
    // corner a unit vector at 45 degrees; released anywhere, zero.
    auto* stick = GameObject::Find("/Canvas/Pad")->GetComponent<Stick>();
    // The coordinates below rely on a scale of 1, where one canvas unit is one screen pixel. The
    // pad's pivot is then at (300, 50), and the pad covers x 100 to 300 and y 50 to 250, with its
    // centre at (200, 150).
    const float s = GameObject::Find("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
    EXPECT_FLOAT_EQ(s, 1);
    ui().PointerDown(0, {200, 150});
    EXPECT_NEAR(stick->input.x, 0, 1e-5f);
    EXPECT_NEAR(stick->input.y, 0, 1e-5f);
    // The pointer moves 100 pixels, well past the drag threshold of 5 set in the file, so the
    // stick receives a drag. The point is local (0, 100), giving (1, 0).
    ui().PointerMove(0, {300, 150});
    EXPECT_NEAR(stick->input.x, 1, 1e-5f);
    EXPECT_NEAR(stick->input.y, 0, 1e-5f);
    // This point lies outside the pad, yet the drag still goes to the stick that took the press.
    // Local (200, 400) gives (3, 3), which is shortened to about (0.707, 0.707).
    ui().PointerMove(0, {500, 450});
    EXPECT_NEAR(stick->input.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(stick->input.y, std::sqrt(0.5f), 1e-5f);
    // The release also reaches the stick from outside the pad. The comparison after it can be
    // exact because the input is assigned zero, not calculated.
    ui().PointerUp(0, {900, 700});
    EXPECT_EQ(stick->input, (Vector2{0, 0}));
}

// Puts one unknown enum value on each of two objects and expects both to be named in the problem
// list.
TEST_F(UiContent, BadUiFieldsAreReportedPrecisely) {
    Write("scenes/Hud.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
       "children": [{"name": "Icon", "components": [{"type": "Image", "fillMethod": "Spiral"}]}]}]})");
    std::string error;
    // Loading succeeds in spite of the bad fields. They come to light when CheckScene goes through
    // the scene.
    ASSERT_TRUE(engine::LoadContent(error)) << error;
    std::vector<engine::ContentProblem> problems;
    engine::SceneLoader::CheckScene("Hud", problems);
    // Two means that checking went on after the first problem, and also that the rest of the
    // scene, including the absent RectTransforms, raised none.
    ASSERT_EQ(problems.size(), 2u);
    // The descriptions are joined so that the searches do not depend on the order of the problems,
    // and a failed search prints all of them.
    std::string all;
    for (auto& p : problems) all += p.Describe() + "\n";
    EXPECT_NE(all.find("renderMode"), std::string::npos) << all;
    EXPECT_NE(all.find("Spiral"), std::string::npos) << all;
    EXPECT_NE(all.find("/Canvas/Icon"), std::string::npos) << all;
}

}  // namespace
