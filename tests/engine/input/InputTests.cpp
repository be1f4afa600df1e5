// Keys, mouse-as-touch, named axes and buttons, the SDL translation, and scripted input: replayed
// frame-exactly and repeatably, with malformed files rejected event by event.
#include "tests/EngineFixture.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"

#include <SDL2/SDL_events.h>

#include <fstream>

using namespace engine;

namespace {

// Notes, in Update, the frames in which Space went down and the axis value seen.
class KeyWatcher : public Behaviour {
    BT_OBJECT(KeyWatcher, Behaviour)
  public:
    // Both lists hold frame numbers, so a test can compare a whole replay with one expected
    // vector. GetKeyDown is true only in the frame of the press, which gives one entry per press
    // however long the key is held.
    std::vector<int> spaceDown;
    std::vector<int> pointerDown;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Space)) spaceDown.push_back(Time::frameCount());
        if (Input::GetMouseButtonDown(0)) pointerDown.push_back(Time::frameCount());
    }
};

// Shared set-up for the tests that need a running engine. Input reaches it in two ways, through
// Input::Feed for single events and through Script for timed ones; either way the effect is
// visible only after Frames has run.
class InputTest : public bt_test::EngineFixture {
  protected:
    // The input module is registered once per test. ReplayIsRepeatableAndFollowsTheFrameTime
    // builds further engines without registering it again.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterInputModule();
    }
    // The handler, screen size and time scale are static and would leak into the next test. The
    // handler matters most: the one set by the press test captures a local vector by reference,
    // and calling it after that test has returned would write to a dead object.
    void TearDown() override {
        ScriptedInput::SetPressHandler(nullptr);
        Screen::width = 1280;
        Screen::height = 720;
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    std::string WriteScript(const std::string& name, const std::string& text) {
        std::string path = dataDir + "/" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned. A second script under the same name
        // overwrites the first.
        std::ofstream(path) << text;
        return path;
    }
    // Loads `text` as the running engine's script; the test fails when it is rejected.
    void Script(const std::string& text) {
        std::string error;
        // ASSERT_TRUE leaves only this helper, not the test that called it. After a rejected
        // script the test is marked failed but goes on running without that input.
        ASSERT_TRUE(LoadScriptedInput(WriteScript("script.json", text), error)) << error;
    }
};

// Positions pass through scaling and flipping in floats, hence a tolerance of a thousandth of a
// pixel instead of equality.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

}  // namespace

// Feed only queues an event and the next frame's poll applies it. The Down and Up queries hold for
// a single frame each, while GetKey stays true from the press until the release is polled.
TEST_F(InputTest, KeysGoDownStayHeldAndComeUpOnFrameBoundaries) {
    Input::Feed(InputEvent::KeyChange(KeyCode::Space, true));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "nothing changes before the next poll";
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::Feed(InputEvent::KeyChange(KeyCode::Space, false));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// Were press and release applied in the same poll, Update would miss the tap. The release is
// therefore put off by a frame, and later events wait behind it to keep their order: frame 1 has Z
// down, frame 2 has Z up and X down.
TEST_F(InputTest, ATapWithinOneFrameIsHeldForOneFrame) {
    Input::Feed(InputEvent::KeyChange(KeyCode::Z, true));
    Input::Feed(InputEvent::KeyChange(KeyCode::Z, false));
    Input::Feed(InputEvent::KeyChange(KeyCode::X, true));  // after the release: it waits with it
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Z));
    EXPECT_FALSE(Input::GetKey(KeyCode::X));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::X));
}

// A frame is 1/60 s here, so 0.5 s is frame 30, 1.0 s is frame 60 and 0.25 s is frame 15. The
// pointer events are written last although they happen first, so a script need not be in order of
// time.
TEST_F(InputTest, ScriptedEventsLandInTheFirstFrameThatReachesTheirTime) {
    auto* w = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Script(R"([{"t": 0.5, "key": "Space", "down": true}, {"t": 0.5, "key": "Space", "down": false},
               {"t": 1.0, "key": "Space", "down": true}, {"t": 1.01, "key": "Space", "down": false},
               {"t": 0.25, "pointer": [10, 10], "phase": "down"}, {"t": 0.3, "pointer": [10, 10], "phase": "up"}])");
    Time::SetTimeScale(0);  // replay follows unscaled time
    Frames(90);
    EXPECT_EQ(w->spaceDown, (std::vector<int>{30, 60}));
    EXPECT_EQ(w->pointerDown, (std::vector<int>{15}));
}

// Runs one script three times, twice at 60 frames a second and once at 30. Equal frame times must
// give equal frames, and a different frame time must move the events to the frames that reach the
// same seconds.
TEST_F(InputTest, ReplayIsRepeatableAndFollowsTheFrameTime) {
    const std::string script =
        R"([{"t": 0.2, "key": "Space", "down": true}, {"t": 0.21, "key": "Space", "down": false},
        {"t": 0.7, "key": "Space", "down": true}, {"t": 0.7, "key": "Space", "down": false},
        {"t": 0.7, "key": "Space", "down": true}])";
    std::vector<std::vector<int>> runs;
    for (float dt : {1.0f / 60, 1.0f / 60, 1.0f / 30}) {
        // The old engine is destroyed before the new one is made. With the assignment alone,
        // make_unique would run first and two engines would exist at once.
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        auto* w = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
        Script(script);
        Frames(static_cast<int>(1.0f / dt), dt);
        // Copies the list out while the watcher's engine is still there, before the next round
        // resets it. The frame numbers are comparable because counting starts afresh with each
        // engine.
        runs.push_back(w->spaceDown);
    }
    EXPECT_EQ(runs[0], (std::vector<int>{12, 42, 44}))
        << "a tap at 0.7 s holds one frame, the next press follows";
    EXPECT_EQ(runs[1], runs[0]);
    // At 1/30 s a frame, 0.2 s is frame 6 and 0.7 s is frame 21. The release then takes frame 22
    // and the second press frame 23, so events that share a time are spread by whole frames,
    // whatever the frame time.
    EXPECT_EQ(runs[2], (std::vector<int>{6, 21, 23}));
}

// Scripts measure y from the top, Input from the bottom. The first point lies at mid-height, where
// 720 - 360 gives 360 again, so it is the move to y 300 that shows the flip: 720 - 300 = 420,
// which is 60 higher.
TEST_F(InputTest, TheMouseIsTouchZero) {
    Script(
        R"([{"t": 0, "pointer": [640, 360], "phase": "down"}, {"t": 0.05, "pointer": [700, 300], "phase": "move"},
               {"t": 0.1, "pointer": [700, 300], "phase": "up"}])");
    EXPECT_EQ(Input::touchCount(), 0);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    ExpectNear(t.position, {640, 360}, "bottom-left origin");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A touch that gets no event in a frame turns Stationary, so Began lasts exactly one frame.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Frames(1);  // t = 0.05
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    ExpectNear(t.deltaPosition, {60, 60}, "moved right and up");
    ExpectNear(Vector2(Input::mousePosition()), {700, 420}, "mouse position");
    // Frame 6 is the first to reach 0.1 s. The ended touch is still listed in that frame, so game
    // code can see the Ended phase, and it is gone in the next.
    Frames(3);  // t = 0.1
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // The log is cleared so that the warning can only come from the call below. Asking for a touch
    // that is not there returns one whose phase is Began, so callers must check touchCount first
    // or they will see a false press.
    log.Clear();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(log.Contains("GetTouch(0)", LogLevel::Warning));
}

// Script positions are given for a 1280x720 screen whatever the real size is. At twice that size x
// becomes 1280 * 2 = 2560 and y becomes (720 - 0) * 2 = 1440. The point lies right on the edge,
// which is still accepted.
TEST_F(InputTest, ScriptPixelsScaleToTheActualScreen) {
    Screen::width = 2560;
    Screen::height = 1440;
    Script(R"([{"t": 0, "pointer": [1280, 0], "phase": "move"}])");
    Frames(1);
    ExpectNear(Vector2(Input::mousePosition()), {2560, 1440}, "top right corner");
}

// A window without focus is not told about releases, so a held key would otherwise stay down for
// good. The loss acts as a release that GetKeyUp reports, but the touch ends as Canceled and not
// Ended, so that it can be told apart from a finished tap.
TEST_F(InputTest, LosingFocusReleasesKeysAndCancelsTheTouch) {
    Input::Feed(InputEvent::KeyChange(KeyCode::LeftArrow, true));
    Input::Feed(InputEvent::Button(0, true, {5, 5}));
    Frames(2);
    Input::Feed(InputEvent::LostFocus());
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeyboardAxesRampSnapAndFallBack) {
    // content/settings.json: Horizontal, sensitivity 3 and gravity 3.
    Input::Feed(InputEvent::KeyChange(KeyCode::D, true));
    // Sensitivity 3 moves the axis by 3/60 = 0.05 a frame, so ten frames give 0.5, while the raw
    // value is 1 at once. Twenty more would add another 1.0, and the axis has to stop at 1.
    Frames(10);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    Frames(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    // D drives the axis up and the left arrow drives it down. Reversing resets the value to 0
    // before the first step, giving -0.05; without the snap it would be 1 - 0.05 = 0.95.
    Input::Feed(InputEvent::KeyChange(KeyCode::D, false));
    Input::Feed(InputEvent::KeyChange(KeyCode::LeftArrow, true));
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f) << "snaps through 0";
    Input::Feed(InputEvent::KeyChange(KeyCode::LeftArrow, false));
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-6f) << "gravity pulls it back";
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    log.Clear();
    EXPECT_EQ(Input::GetAxis("Sideways"), 0);
    EXPECT_TRUE(log.Contains("no axis named \"Sideways\"", LogLevel::Warning));
}

// A scripted 0 ends the override instead of holding the axis at rest. That event falls due in
// frame 30, and the last check is made in frame 31 with S still down. It reads the raw axis, since
// the smoothed one may still be on its way to -1.
TEST_F(InputTest, ScriptedAxisHoldsItsValueUntilHandedBack) {
    Script(R"([{"t": 0, "axis": "Vertical", "value": 0.75}, {"t": 0.5, "axis": "Vertical", "value": 0}])");
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.75f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.75f);
    Input::Feed(InputEvent::KeyChange(KeyCode::S, true));
    Frames(10);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.75f) << "the script overrides the keys";
    Frames(20);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1) << "handed back to the held key";
}

TEST_F(InputTest, ButtonsReadTheirKeysAndMouseButtons) {
    Input::Feed(InputEvent::KeyChange(KeyCode::Space, true));
    Input::Feed(InputEvent::Button(0, true, {1, 1}));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Fire1")) << "\"mouse 0\" in the settings";
    Frames(1);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    // Clearing the log first makes the count exact: one warning for the unknown button and one for
    // the mouse button number that does not exist.
    log.Clear();
    EXPECT_FALSE(Input::GetButton("Fire9"));
    EXPECT_FALSE(Input::GetMouseButton(5));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// A press is resolved to an object by its path before the handler is called. "Kick" does not
// exist, so it produces a warning and no entry in clicks.
TEST_F(InputTest, PressClicksTheObjectAtItsPathThroughTheUiHook) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* hud = GameObject::Create("HUD", &canvas->transform());
    GameObject* punch = GameObject::Create("Punch", &hud->transform());
    std::vector<std::pair<std::string, int>> clicks;
    // The return value says whether the object took the click. HUD is recorded before false is
    // returned, so it appears in clicks in frame 18 and is also warned about.
    ScriptedInput::SetPressHandler([&](GameObject& go) {
        clicks.emplace_back(go.name(), Time::frameCount());
        return go.name() == "Punch";
    });
    Script(R"([{"t": 0.1, "press": "/Canvas/HUD/Punch"}, {"t": 0.2, "press": "/Canvas/HUD/Kick"},
               {"t": 0.3, "press": "/Canvas/HUD"}])");
    Frames(20);
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, int>>{{"Punch", 6}, {"HUD", 18}}));
    EXPECT_TRUE(log.Contains("no active object at \"/Canvas/HUD/Kick\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"/Canvas/HUD\" took no click", LogLevel::Warning));
    // With no handler set, a press on an object that does exist must end in a warning and not in a
    // call through an empty function.
    ScriptedInput::SetPressHandler(nullptr);
    Script(R"([{"t": 0, "press": "/Canvas/HUD/Punch"}])");
    Frames(1);
    EXPECT_TRUE(log.Contains("no UI click handler", LogLevel::Warning));
    (void)punch;
}

// Event numbers in the messages count from 0, so [1] is the second event. A misspelt key such as
// "dwon" is named as unknown, and an axis must be one the settings define.
TEST_F(InputTest, MalformedScriptsAreRejectedNamingTheEvent) {
    struct Case {
        const char* text;
        // Only a part of the error has to match, as the full text also carries the file name,
        // which is checked separately below.
        const char* message;
    } cases[] = {
        {R"({"t": 1})", "expected a JSON array"},
        {R"([{"t": 1, "key": "Space", "down": true},)", "not valid JSON"},
        {R"([{"t": 1, "key": "Space", "down": true}, {"t": 2, "key": "Spce", "down": true}])",
         "event [1]: \"key\": no key named \"Spce\""},
        {R"([{"key": "Space", "down": true}])", "event [0]: \"t\" (the time in seconds) is missing"},
        {R"([{"t": -1, "key": "Space", "down": true}])", "event [0]: \"t\" must be a number of seconds"},
        {R"([{"t": 1, "key": "Space"}])", "event [0]: \"down\" (true or false) is missing"},
        {R"([{"t": 1, "key": "Space", "dwon": true}])", "event [0]: unknown key \"dwon\""},
        {R"([{"t": 1, "axis": "Horizontal", "value": 2}])",
         "event [0]: \"value\" must be a number from -1 to 1"},
        {R"([{"t": 1, "pointer": [1300, 10], "phase": "down"}])", "is off the 1280x720 screen"},
        {R"([{"t": 1, "pointer": [10, 10], "phase": "tap"}])",
         "\"phase\" must be \"down\", \"move\" or \"up\""},
        {R"([{"t": 1, "press": ""}])", "\"press\" must be the path of an object"},
        {R"([{"t": 1}])", "event [0]: says nothing to do"},
        {R"([{"t": 1, "key": "A", "down": true, "press": "/X"}])", "has more than one of"},
        {R"([5])", "event [0]: expected an object"},
        {R"([{"t": 1, "axis": "Sideways", "value": 1}])", "event [0]: \"axis\": no axis named \"Sideways\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadScriptedInput(WriteScript("bad.json", c.text), error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n  got: " << error;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << "names the file";
    }
    std::string error;
    EXPECT_FALSE(LoadScriptedInput(dataDir + "/missing.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;

    // Parse takes the text itself, and "two.json" is only a label for messages. Event 0 lacks
    // "down" and event 1 has a time that is not a number; both must be listed, so parsing may not
    // stop at the first bad event.
    ScriptedInput parsed;
    EXPECT_FALSE(ScriptedInput::Parse(R"([{"t": 1, "key": "Q"}, {"t": "soon", "key": "Q", "down": true}])",
                                      "two.json", parsed, error));
    EXPECT_NE(error.find("event [0]"), std::string::npos);
    EXPECT_NE(error.find("event [1]"), std::string::npos) << "every problem is listed: " << error;
}

TEST_F(InputTest, SdlEventsTranslateToKeysButtonsAndTheBackKey) {
    // Zeroing the event leaves repeat at 0, so the first two keys count as real presses. The same
    // object is then reused with repeat set to 1 for X alone.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    EXPECT_TRUE(FeedSdlEvent(e));
    e.key.keysym.sym = SDLK_w;
    FeedSdlEvent(e);
    e.key.repeat = 1;
    e.key.keysym.sym = SDLK_x;
    FeedSdlEvent(e);  // a repeat is not a press
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3 and Input numbers it 1, so the number has to be translated
    // and not passed through.
    m.button.button = SDL_BUTTON_RIGHT;
    m.button.x = 100;
    m.button.y = 20;
    FeedSdlEvent(m);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the back key is Escape";
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::X));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // SDL counts y from the top of the window: 720 - 20 = 700.
    ExpectNear(Vector2(Input::mousePosition()), {100, 700}, "flipped to the bottom-left origin");
    EXPECT_EQ(Input::touchCount(), 0) << "only the left button is a touch";
}

// Needs no engine, as parsing a name depends on no running state. Digits show why the spelling
// matters: "1" is the key in the top row, while "[4]" in brackets is on the keypad.
TEST(KeyCodeNames, KeyCodeAndSettingsSpellingsBothParse) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"Space", KeyCode::Space},
                 {"space", KeyCode::Space},
                 {"LeftArrow", KeyCode::LeftArrow},
                 {"left", KeyCode::LeftArrow},
                 {"a", KeyCode::A},
                 {"Z", KeyCode::Z},
                 {"1", KeyCode::Alpha1},
                 {"[4]", KeyCode::Keypad4},
                 {"left shift", KeyCode::LeftShift},
                 {"left ctrl", KeyCode::LeftControl},
                 {"enter", KeyCode::Return},
                 {"escape", KeyCode::Escape},
                 {"f5", KeyCode::F5},
                 {"mouse 0", KeyCode::Mouse0},
                 {"page down", KeyCode::PageDown}};
    for (const Case& c : cases) {
        // Reset for each name, so a parse that returns true without setting the key fails the
        // comparison instead of passing on the previous result.
        KeyCode k = KeyCode::None;
        EXPECT_TRUE(ParseKeyCode(c.name, k)) << c.name;
        EXPECT_EQ(k, c.key) << c.name;
    }
    KeyCode k;
    // None is a value of the enum but not a key that can be pressed, so its name is refused like a
    // misspelt one.
    EXPECT_FALSE(ParseKeyCode("None", k));
    EXPECT_FALSE(ParseKeyCode("Spce", k));
    EXPECT_STREQ(KeyCodeName(KeyCode::LeftArrow), "LeftArrow");
}
