#include "engine/app/App.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/nav/NavModule.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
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
        if (!rb || rb->isKinematic() || dt <= 0) return false;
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
        if (!o || o->isTemplate()) continue;
        Vector3 p = o->transform().position();
        objs.push_back({{"path", PathOf(*o)},
                        {"active", o->activeSelf()},
                        {"activeInHierarchy", o->activeInHierarchy()},
                        {"tag", o->tag()},
                        {"position", {p.x, p.y, p.z}},
                        {"components", DumpComponents(*o)}});
    }
    j["objects"] = std::move(objs);
    return j.dump(1);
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
        if (!fs::is_directory(opt.contentDir, ec)) {
            std::fprintf(stderr, "brawltown: --content: '%s' is not a folder\n\n%s", opt.contentDir.c_str(),
                         Usage().c_str());
            return 2;
        }
        Application::SetDataPath(fs::absolute(opt.contentDir).string());
    }
    if (!opt.dataDir.empty()) Application::SetPersistentDataPath(opt.dataDir);
    Application::isHeadless = opt.headless;
    if (opt.seed) Random::InitState(*opt.seed);

    RegisterEngineModules();
    if (registerGame) registerGame();

    Engine engine(EngineConfig{opt.headless});
    PlayerPrefs::Install();
    PlayerPrefs::Load();

    std::string contentError;
    bool contentOk = LoadContent(contentError);
    if (opt.checkContent) return RunContentCheck();
    if (!contentOk) {
        std::fprintf(stderr, "brawltown: content settings are broken:\n%s\n", contentError.c_str());
        return 1;
    }
    if (!opt.inputFile.empty()) {
        std::string inputError;
        if (!LoadScriptedInput(opt.inputFile, inputError)) {
            std::fprintf(stderr, "brawltown: --input: %s\n", inputError.c_str());
            return 2;
        }
    }

    std::string start = opt.scene;
    if (start.empty() && SceneManager::sceneCountInBuildSettings() > 0) {
        start = "";
        if (!SceneManager::LoadScene(0)) return 1;
    } else if (!start.empty()) {
        if (!SceneManager::Exists(start)) {
            std::fprintf(stderr, "brawltown: --scene: no scene named '%s'\n", start.c_str());
            return 2;
        }
    } else {
        std::fprintf(stderr, "brawltown: there is no scene to start (the build list is empty)\n");
        return 1;
    }
    if (!start.empty() && !engine.LoadSceneNow(start)) return 1;

    // Headless runs use a fixed frame so runs are repeatable.
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    while (!Application::quitRequested()) {
        if (opt.frames >= 0 && frames >= opt.frames) break;
        if (opt.seconds >= 0 && frames * dt >= opt.seconds - 1e-6f) break;
        engine.Frame(dt);
        ++frames;
    }
    Application::Quit();

    if (!opt.dumpFile.empty() && !WriteFile(opt.dumpFile, DumpState())) {
        std::fprintf(stderr, "brawltown: could not write --dump file '%s'\n", opt.dumpFile.c_str());
        return 1;
    }
    return 0;
}

}  // namespace engine
