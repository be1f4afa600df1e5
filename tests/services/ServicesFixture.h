// Fixture for the service-layer tests: a fresh engine with the game's content and the services registered,
// the development server on an ephemeral loopback port (the services pointed at it through
// BRAWLTOWN_SERVICES_URL), and the scriptable native plugin in place of the desktop one.
#pragma once

#include "tests/EngineFixture.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Content.h"
#include "engine/net/WebRequest.h"
#include "engine/sdk/FakeNativePlugin.h"
#include "engine/sdk/NativePlugin.h"
#include "frontend/RegisterFrontend.h"
#include "services/RegisterServices.h"
#include "services/ads/MenuAdHandler_Kestrun.h"
#include "services/core/MainThread.h"
#include "services/core/PluginManager.h"
#include "services/core/ServiceSettings.h"
#include "tools/devserver/DevServer.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace game {
void RegisterGame();
}

namespace bt_test {

class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::RegisterGame();
        game::RegisterFrontend();  // the start-up chain ends on the splash
        game::RegisterServices();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
        plugin = engine::sdk::FakeNativePlugin::Install();
        game::PluginManager::Hooks() = {};
        game::MenuAdHandler_Kestrun::isAdLoaded = false;
        engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        engine::Application::version = "1.0";
        game::MainThread::Drain();  // nothing left over from another test
        game::ServiceSettings::SetTimeLimitCap(1.5f);
    }
    void TearDown() override {
        engine::WebRequest::AbortAllAndJoin();
        EngineFixture::TearDown();
        server.reset();
        unsetenv("BRAWLTOWN_SERVICES_URL");
        engine::sdk::NativePlugin::SetFactory({});
        game::PluginManager::Hooks() = {};
        game::ServiceSettings::SetTimeLimitCap(0);
        engine::Application::ResetQuit();
        engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }

    // Starts the development server and points the services at it.
    devserver::DevServer& Serve(devserver::Options o = {}) {
        o.contentDir = std::string(BT_SOURCE_DIR) + "/content";
        server = std::make_unique<devserver::DevServer>(o);
        std::string error;
        EXPECT_TRUE(server->Start(error)) << error;
        setenv("BRAWLTOWN_SERVICES_URL", server->url().c_str(), 1);
        return *server;
    }
    // No server: a loopback port nothing listens on (the connection is refused at once).
    void NoServer() { setenv("BRAWLTOWN_SERVICES_URL", "http://127.0.0.1:9", 1); }

    // Runs frames until `pred` holds or `seconds` of game time passed (frames of `dt`); pauses a little in
    // between so worker threads get to answer.
    template <class P>
    bool RunUntil(P pred, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += dt) {
            if (pred()) return true;
            Frames(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<engine::sdk::FakeNativePlugin::State> plugin;
};

}  // namespace bt_test
