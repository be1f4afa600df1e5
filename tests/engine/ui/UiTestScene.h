// Helpers for the UI tests: a fixture with the UI module registered and a 1280x720 screen, builders for
// canvases and rectangles, a recording draw sink and a component that logs its pointer callbacks.
#pragma once

#include "tests/EngineFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawSink.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"

#include <string>
#include <vector>

namespace bt_test {

// Base for UI tests. It adds the UI module and a fixed screen size to the engine fixture, and its
// builders create objects directly in the current scene.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUiModule();
        SetScreen(1280, 720);
    }
    // The screen size is static and outlives the test, so it is put back for the next one in case
    // this test changed it.
    void TearDown() override {
        EngineFixture::TearDown();
        SetScreen(1280, 720);
    }
    static void SetScreen(int w, int h) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }

    // A root canvas scaled for 1280x720 (match as given), with an EventSystem in the scene.
    engine::RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                                      float match = 0) {
        // A second canvas in the same scene reuses the current EventSystem, so a test may call
        // this several times.
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        // The match value decides how far the scaler follows width or height, which shows once the
        // screen has another shape than the reference.
        go->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = match;
        return rt;
    }

    // A null parent makes a root object. Anchors, pivot, size and position are all set explicitly,
    // so the result does not hang on the component's defaults. The returned pointer belongs to the
    // scene and must not be deleted by the caller.
    static engine::RectTransform* MakeRect(engine::RectTransform* parent, const std::string& name,
                                           engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                           engine::Vector2 pivot, engine::Vector2 anchoredPosition,
                                           engine::Vector2 sizeDelta) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }

    // A centred box of the given size at the given offset from the parent's centre, with a raycast image.
    static engine::RectTransform* MakeBox(engine::RectTransform* parent, const std::string& name,
                                          engine::Vector2 pos, engine::Vector2 size) {
        // With anchors and pivot all at the middle, pos is the distance between the two centres.
        // In a 1280x720 parent, pos (-40, 10) and size (60, 20) cover x 570 to 630 and y 360 to
        // 380.
        auto* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        rt->gameObject().AddComponent<engine::Image>();
        return rt;
    }

    engine::UiSystem& ui() { return engine::UiSystem::Get(); }
};

// Records what graphics draw.
class RecordingSink final : public engine::UiDrawSink {
public:
    // One entry per AddTriangles call. The vertices are copied, but the texture is a borrowed
    // pointer that may be null or outlive its target, so compare it while the texture exists. The
    // clip means something just when clipped is true.
    struct Triangles {
        std::vector<engine::Vertex2D> vertices;
        const engine::Texture2D* texture;
        bool clipped;
        engine::Rect clip;
    };
    // One entry per AddGlyphs call. The font and the clip rectangle are not recorded.
    struct Glyphs {
        std::vector<engine::GlyphQuad> quads;
        engine::Color color;
    };
    std::vector<Triangles> triangles;
    std::vector<Glyphs> glyphs;

    void AddTriangles(const engine::Vertex2D* v, size_t n, const engine::Texture2D* tex,
                      const engine::Rect* clip) override {
        // The range v to v + n is copied, so the caller may reuse its buffer afterwards. A null
        // clip is stored as clipped = false with a default Rect.
        triangles.push_back({{v, v + n}, tex, clip != nullptr, clip ? *clip : engine::Rect{}});
    }
    void AddGlyphs(engine::Font&, const std::vector<engine::GlyphQuad>& quads, engine::Color color,
                   const engine::Rect*) override {
        glyphs.push_back({quads, color});
    }

    // Total area of the recorded triangles.
    double Area() const {
        double a = 0;
        for (auto& t : triangles)
            for (size_t i = 0; i + 2 < t.vertices.size(); i += 3) {
                const auto p = t.vertices[i].position, q = t.vertices[i + 1].position,
                           r = t.vertices[i + 2].position;
                // Half the cross product of two edges: (0, 0), (4, 0), (0, 3) gives |4 * 3 - 0 *
                // 0| * 0.5 = 6. The absolute value makes the winding irrelevant, and overlapping
                // triangles are counted once each, not merged.
                a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
            }
        return a;
    }
};

// Logs every pointer callback it gets as "<object>:<event>".
class PointerProbe : public engine::Behaviour {
    BT_OBJECT(PointerProbe, engine::Behaviour)
public:
    // Borrowed from the test and has to outlive the probe. Several probes can share one list,
    // which then shows the order of events across objects. While it is null, nothing is noted.
    std::vector<std::string>* log = nullptr;
    // Copies of the event data of each drag, in order, kept even when log is null.
    std::vector<engine::PointerEventData> drags;

    void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Note("exit"); }
    void OnDrag(const engine::PointerEventData& e) override {
        Note("drag");
        drags.push_back(e);
    }

private:
    // Builds entries from the object's name, for example "Box:down" for a press on an object named
    // Box.
    void Note(const char* what) {
        if (log) log->push_back(name() + ":" + what);
    }
};

// Handles clicks only (to check that other events pass it by).
class ClickOnly : public engine::Behaviour {
    BT_OBJECT(ClickOnly, engine::Behaviour)
public:
    // Counts clicks without a log, since this component overrides no other pointer callback.
    int clicks = 0;
    void OnPointerClick(const engine::PointerEventData&) override { ++clicks; }
};

}  // namespace bt_test
