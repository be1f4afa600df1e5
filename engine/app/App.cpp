/*
 * Turns a command line into one run of the engine and an exit status: 2 for bad arguments, 1 when
 * something fails later, 0 on success. Options are applied first, then types are registered, the
 * engine is created and content is loaded, since each stage builds on the one before. A loop then
 * steps frames until a limit or a quit request, after which the screenshot, state dump and
 * preferences are written.
 */
#include "engine/app/App.h"

#include "engine/app/Window.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/data/JsonWriter.h"
#include "engine/nav/NavModule.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UiModule.h"
#include "engine/prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Walks from the object up to its root, putting each name in front: a Hand under Arm under Player
// gives "/Player/Arm/Hand".
std::string PathOf(const GameObject& go) {
    std::string p;
    for (const Transform* t = &go.transform(); t; t = t->parent()) p = "/" + t->gameObject().name() + p;
    return p;
}

nlohmann::json PrefsJson() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : PlayerPrefs::All()) {
        if (auto* i = std::get_if<int>(&v))
            j[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j[k] = static_cast<double>(*f);
        else
            j[k] = std::get<std::string>(v);
    }
    return j;
}

// Replaces an existing file. A path that cannot be opened leaves the stream in a failed state,
// which makes the result false.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

void RegisterEngineModules() {
    Register<Behaviour>();
    RegisterPhysicsModule();
    RegisterNavModule();
    RegisterAnimModule();
    RegisterTweenModule();
    RegisterInputModule();
    RegisterAudioModule();
    RegisterRenderModule();
    RegisterUiModule();
    // Root motion of a character with a dynamic body goes through the body, so collisions still stop it; the
    // body keeps its vertical speed so gravity and jumps still work. Only the app links both modules.
    Animator::SetBodyMover([](GameObject& go, Vector3 delta, Quaternion turn, float dt) {
        auto* rb = go.GetComponent<Rigidbody>();
        // Returns false with nothing changed when there is no dynamic body to drive, or when dt
        // would make the division below meaningless.
        if (!rb || rb->isKinematic() || dt <= 0) return false;
        // A displacement becomes the speed that covers it in one step: 0.1 m in 0.02 s is 5 m/s.
        // The vertical part of delta is then dropped in favour of the body's own.
        Vector3 v = delta / dt;
        v.y = rb->velocity().y;
        rb->SetVelocity(v);
        rb->MoveRotation(turn * rb->rotation());
        return true;
    });
}

std::string DumpState() {
    nlohmann::json j;
    Scene s = SceneManager::GetActiveScene();
    j["scene"] = s.name;
    j["buildIndex"] = s.buildIndex;
    j["time"] = Time::time();
    j["timeScale"] = Time::timeScale();
    j["prefs"] = PrefsJson();
    nlohmann::json objs = nlohmann::json::array();
    for (auto& o : Engine::Get().objects()) {
        // Inactive objects stay in the dump, told apart by the two active flags: a child switched
        // on under a parent that is off has "active" true and "activeInHierarchy" false.
        if (!o || o->isTemplate()) continue;
        Vector3 p = o->transform().position();
        nlohmann::json position = {JsonWriter::Number(p.x), JsonWriter::Number(p.y), JsonWriter::Number(p.z)};
        objs.push_back({{"path", PathOf(*o)},
                        {"active", o->activeSelf()},
                        {"activeInHierarchy", o->activeInHierarchy()},
                        {"tag", o->tag()},
                        {"position", position},
                        {"components", DumpComponents(*o)}});
    }
    j["objects"] = std::move(objs);
    return JsonWriter::Text(j);
}

int RunApp(const std::vector<std::string>& args, const std::function<void()>& registerGame) {
    AppOptions opt;
    std::string error;
    if (!ParseCommandLine(args, opt, error)) {
        std::fprintf(stderr, "brawltown: %s\n\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (!opt.contentDir.empty()) {
        std::error_code ec;
        // The error_code overload reports an unreadable path as "not a folder" instead of
        // throwing.
        if (!fs::is_directory(opt.contentDir, ec)) {
            std::fprintf(stderr, "brawltown: --content: '%s' is not a folder\n\n%s", opt.contentDir.c_str(),
                         Usage().c_str());
            return 2;
        }
        // Made absolute so that a later change of the working directory cannot redirect content
        // loading.
        Application::SetDataPath(fs::absolute(opt.contentDir).string());
    }
    if (!opt.dataDir.empty()) Application::SetPersistentDataPath(opt.dataDir);
    Application::isHeadless = opt.headless;
    // Seeded ahead of registration and scene loading, so random draws made there follow the seed
    // too.
    if (opt.seed) Random::InitState(*opt.seed);

    RegisterEngineModules();
    // An empty std::function throws when called, hence the test.
    if (registerGame) registerGame();

    // A screenshot renders offscreen at the fixed headless frame and plays no sound.
    const bool shot = !opt.screenshotFile.empty();
    const bool fixedFrames = opt.headless || shot;
    Engine engine(EngineConfig{fixedFrames});
    PlayerPrefs::Install();
    PlayerPrefs::Load();

    std::string contentError;
    bool contentOk = LoadContent(contentError);
    // Tested before contentOk, so a content check still runs on content that failed to load.
    if (opt.checkContent) return RunContentCheck();
    if (!contentOk) {
        std::fprintf(stderr, "brawltown: content settings are broken:\n%s\n", contentError.c_str());
        return 1;
    }
    if (!opt.inputFile.empty()) {
        std::string inputError;
        if (!LoadScriptedInput(opt.inputFile, inputError)) {
            std::fprintf(stderr, "brawltown: --input: %s\n\n%s", inputError.c_str(), Usage().c_str());
            return 2;
        }
    }

    std::string start = opt.scene;
    if (start.empty()) {
        if (SceneManager::sceneCountInBuildSettings() == 0) {
            std::fprintf(stderr, "brawltown: there is no scene to start (the build list is empty)\n");
            return 1;
        }
        start = SceneManager::SceneNameAt(0);
    } else if (!SceneManager::Exists(start)) {
        std::fprintf(stderr, "brawltown: --scene: no scene named '%s'\n\n%s", start.c_str(), Usage().c_str());
        return 2;
    }

    // The window (or, for --screenshot, its offscreen stand-in) comes before the first scene wakes, so the
    // scene's cameras and canvases find the renderer.
    std::unique_ptr<Window> window;
    // A screenshot needs a renderer even when headless is also set, so that combination still
    // creates the offscreen window. The window is declared after the engine and is therefore
    // destroyed before it.
    if (!opt.headless || shot) {
        try {
            WindowOptions wo;
            wo.offscreen = shot;
            wo.title = Application::productName;
            window = std::make_unique<Window>(wo);
        } catch (const NoDisplayError&) {
            std::fputs(Window::NoDisplayMessage().c_str(), stderr);
            return 1;
        } catch (const GraphicsError& e) {
            std::fprintf(stderr, "brawltown: %s\n", e.what());
            return 1;
        }
        window->Attach();
        window->AddEventListener([](const SDL_Event& e) { FeedSdlEvent(e); });
    }
    if (!engine.LoadSceneNow(start)) return 1;

    // Headless runs and screenshots use a fixed frame so runs are repeatable; the window runs on real time.
    constexpr float kFixedDt = 1.0f / 60.0f;
    // A screenshot without a limit still lets the scene settle for half a second.
    int frameLimit = opt.frames;
    // Negative values mean that no limit was given; an explicit frame or second limit takes
    // precedence over the default.
    if (shot && opt.frames < 0 && opt.seconds < 0) frameLimit = 30;
    int frames = 0;
    double gameSeconds = 0;
    float dt = kFixedDt;
    while (!Application::quitRequested()) {
        // Limits are tested before a frame runs, so a limit of 0 loads the scene and steps
        // nothing.
        if (frameLimit >= 0 && frames >= frameLimit) break;
        // The tolerance stops rounding in the running sum from costing an extra frame. With 1/60 s
        // frames a limit of 0.5 ends after 30: the sum is about 0.483 after 29 frames and reaches
        // 0.5 after the next.
        if (opt.seconds >= 0 && gameSeconds >= opt.seconds - 1e-6) break;
        if (window) window->PollEvents();
        // Polling may itself have requested a quit, in which case no further frame is run.
        if (Application::quitRequested()) break;
        engine.Frame(dt);
        gameSeconds += dt;
        ++frames;
        // Only a visible window replaces dt, and only for the next frame; the first frame, like
        // every headless or offscreen one, uses kFixedDt.
        if (window && !window->offscreen()) dt = window->PaceFrame();
    }
    // Captured before Quit, while the scene is as the last frame left it.
    if (shot && !RenderSystem::Get().CaptureScreenshot(opt.screenshotFile)) {
        std::fprintf(stderr, "brawltown: could not write --screenshot file '%s'\n", opt.screenshotFile.c_str());
        return 1;
    }
    Application::Quit();

    int status = 0;
    // A failed dump only sets the status, so the preferences below are still saved.
    if (!opt.dumpFile.empty() && !WriteFile(opt.dumpFile, DumpState())) {
        std::fprintf(stderr, "brawltown: could not write --dump file '%s'\n", opt.dumpFile.c_str());
        status = 1;
    }
    // Quitting saved the preferences; a run whose progress is not on disk must not look like a success.
    if (!PlayerPrefs::Save()) {
        std::fprintf(stderr, "brawltown: your progress could not be saved: %s\n", PlayerPrefs::lastError().c_str());
        // Runs without a visible window report the failure on stderr alone, with no dialog.
        if (window && !window->offscreen()) window->ShowError("Your progress could not be saved", PlayerPrefs::lastError());
        status = 1;
    }
    return status;
}

}  // namespace engine
