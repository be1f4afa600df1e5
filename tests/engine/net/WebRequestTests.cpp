// The web client against the development server on an ephemeral loopback port: replies, failures, caps,
// the address check, and downloads that only ever leave whole files behind.
#include "engine/net/WebRequest.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using devserver::Failure;
using engine::WebRequest;

// Runs real requests against a DevServer that lives for one test. SetUp starts the server and
// makes a scratch directory, and a test then builds addresses with Url, starts requests and polls
// them with Wait before it reads their error or text. SetFailure makes the server misbehave for
// one named kind of content, and the setting stays until it is changed, so its order relative to
// the requests matters.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::Options o;
        o.contentDir = std::string(BT_SOURCE_DIR) + "/content";
        server = std::make_unique<devserver::DevServer>(o);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("bt-net-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Workers are joined first, while the server and the directory still exist, so no request
        // can outlive what it reads from or writes to.
        WebRequest::AbortAllAndJoin();
        server.reset();
        fs::remove_all(dir);
    }
    // Gives up silently after the time limit. A request that never finishes shows up only in the
    // checks that follow, so callers must test the outcome themselves.
    static void Wait(const std::shared_ptr<WebRequest>& r, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!r->isDone() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string Url(const std::string& path) const { return server->url() + path; }

    std::unique_ptr<devserver::DevServer> server;
    fs::path dir;
};

TEST_F(WebRequestTest, OnlyHttpAndHttpsAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"http://example.com/a", true},  {"HTTPS://example.com", true},   {"file:///etc/passwd", false},
                 {"ftp://example.com/x", false},  {"market://details?id=a.b", false}, {"http://", false},
                 {"http:///path", false},         {"http://a b", false},            {"http://a\nb", false},
                 {"javascript:alert(1)", false},  {"", false}};
    for (const Case& c : cases) EXPECT_EQ(WebRequest::IsWebUrl(c.url), c.ok) << c.url;
    auto r = WebRequest::Get("file:///etc/passwd");
    // Checked without Wait: a refused address yields a request that is already done and carries
    // its error.
    EXPECT_TRUE(r->isDone());
    EXPECT_FALSE(r->error().empty());
    EXPECT_TRUE(r->text().empty());
}

TEST_F(WebRequestTest, RepliesAndFailuresReachTheCaller) {
    auto ok = WebRequest::Get(Url("/time.php"));
    server->SetFailure("probe", Failure::Status500);
    auto bad = WebRequest::Get(Url("/probe.html"));
    auto missing = WebRequest::Get(Url("/nothing-here"));
    // All three are already in flight here, so the waits overlap instead of adding up.
    for (auto* r : {&ok, &bad, &missing}) Wait(*r);
    EXPECT_EQ(ok->error(), "");
    EXPECT_EQ(ok->text().size(), 19u) << ok->text();
    EXPECT_EQ(bad->error(), "HTTP 500");
    EXPECT_EQ(missing->error(), "HTTP 404");
}

TEST_F(WebRequestTest, CompletionRunsOnTheWorkerBeforeDone) {
    std::atomic<bool> ran{false};
    std::thread::id worker;
    auto r = WebRequest::Get(Url("/probe.html"), [&](const WebRequest& req) {
        // A plain variable is enough, because it is written before the atomic store to ran; a
        // reader that sees ran as true also sees this id.
        worker = std::this_thread::get_id();
        ran = req.error().empty();
    });
    Wait(r);
    // Tested straight after Wait, with no further delay, so a completion that ran after done was
    // set could be caught here. It also needs an empty error, not just a call.
    EXPECT_TRUE(ran);
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST_F(WebRequestTest, OversizedRepliesAndHungServersEndInAnError) {
    server->SetFailure("image", Failure::Huge);
    engine::WebRequestOptions capped;
    // 1u << 20 is 1048576 bytes, the cap that the oversized reply has to exceed.
    capped.maxBytes = 1u << 20;
    auto huge = WebRequest::Get(Url("/ads/kestrun_ad_landscape.png"), capped);
    server->SetFailure("time", Failure::Hang);
    engine::WebRequestOptions quick;
    quick.timeoutSeconds = 0.5f;
    auto hung = WebRequest::Get(Url("/time.php"), quick);
    // The server still hangs on this address, so the request cannot finish normally before Abort
    // reaches it.
    auto aborted = WebRequest::Get(Url("/time.php"));
    aborted->Abort();
    for (auto* r : {&huge, &hung, &aborted}) Wait(*r);
    EXPECT_NE(huge->error().find("too large"), std::string::npos) << huge->error();
    EXPECT_FALSE(hung->error().empty());
    EXPECT_EQ(aborted->error(), "aborted");
}

TEST_F(WebRequestTest, DownloadsReplaceTheFileOnlyWhenWholeAndValid) {
    const std::string path = (dir / "ad.png").string();
    { std::ofstream(path) << "old"; }
    // Stands in for a content check that turns down every body; its reason must come back after
    // the "bad data: " prefix.
    auto refuse = [](const std::vector<uint8_t>&, std::string& why) {
        why = "no";
        return false;
    };
    auto rejected = WebRequest::Download(Url("/ads/kestrun_ad_landscape.png"), path, {}, refuse);
    Wait(rejected);
    EXPECT_EQ(rejected->error(), "bad data: no");
    // The second attempt fails at the server instead of in the check, and the file must survive
    // both.
    server->SetFailure("image", Failure::Status500);
    auto failed = WebRequest::Download(Url("/ads/kestrun_ad_landscape.png"), path);
    Wait(failed);
    EXPECT_FALSE(failed->error().empty());
    std::ifstream in(path);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "old");
    // A failed download must not leave its partial file behind either.
    EXPECT_FALSE(fs::exists(path + ".part"));

    server->SetFailure("image", Failure::None);
    auto good = WebRequest::Download(Url("/ads/kestrun_ad_landscape.png"), path);
    Wait(good);
    EXPECT_EQ(good->error(), "");
    // The old content was 3 bytes, so a size above 1000 shows that the file was really replaced.
    EXPECT_GT(fs::file_size(path), 1000u);
    EXPECT_FALSE(fs::exists(path + ".part"));
}

}  // namespace
