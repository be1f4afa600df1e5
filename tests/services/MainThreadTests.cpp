// The main-thread dispatcher: callbacks from worker threads run on the main thread, in queue order, argument
// queue first; nothing is lost to a second start, a throwing callback or a time scale of 0.
#include "tests/services/ServicesFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using game::MainThread;

// Queues work through the static MainThread::Call, from the test's own thread and from workers,
// and then checks what ran, where and in which order. The fixture puts one dispatcher on an object
// and lets a frame start it. After that the tests either step frames, which depends on the
// dispatcher's own timing, or call Drain to run the waiting work directly.
class MainThreadTest : public bt_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        auto* go = engine::GameObject::Create("PluginManager");
        dispatcher = go->AddComponent<MainThread>();
        Frames(1);  // started
    }
    MainThread* dispatcher = nullptr;
};

TEST_F(MainThreadTest, WorkerCallbacksRunOnTheMainThreadInQueueOrder) {
    const auto mainId = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<int> offMain{0};
    std::thread a([&] {
        for (int i = 0; i < 50; ++i)
            MainThread::Call(MainThread::Func([&, i] {
                // Adds 1 for a callback that runs on another thread, so the sum must stay 0.
                offMain += std::this_thread::get_id() != mainId;
                order.push_back(i);
            }));
    });
    a.join();
    std::thread b([&] {
        // Queued after all fifty plain callbacks, since the first worker has already been joined,
        // yet expected in front of them: a callback with an argument waits in a queue of its own.
        MainThread::Call([&](const std::any& p) { order.push_back(std::any_cast<int>(p)); }, std::any(1000));
    });
    b.join();
    EXPECT_TRUE(order.empty()) << "nothing runs inside Call";
    Frames(2);
    ASSERT_EQ(order.size(), 51u);
    EXPECT_EQ(order.front(), 1000) << "the argument queue drains first";
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i) + 1], i);
    EXPECT_EQ(offMain, 0);
}

TEST_F(MainThreadTest, NestedCallsRunInTheSamePassAndAThrowDoesNotStopTheRest) {
    std::vector<std::string> ran;
    MainThread::Call(MainThread::Func([&] {
        ran.push_back("outer");
        // Queued while the pass is already running, so it lands behind the two callbacks that
        // wait: outer, the throw, after, then nested.
        MainThread::Call(MainThread::Func([&] { ran.push_back("nested"); }));
    }));
    MainThread::Call(MainThread::Func([] { throw std::runtime_error("boom"); }));
    MainThread::Call(MainThread::Func([&] { ran.push_back("after"); }));
    MainThread::Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "after", "nested"}));
    EXPECT_TRUE(log.Contains("boom", engine::LogLevel::Error));
    EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST_F(MainThreadTest, DrainsWhileTheGameIsPausedAndKeepsItsQueueOverASecondStart) {
    int runs = 0;
    engine::Time::SetTimeScale(0);
    MainThread::Call(MainThread::Func([&] { ++runs; }));
    // A second dispatcher starting (another scene's) must not drop what waits.
    engine::GameObject::Create("Other")->AddComponent<MainThread>();
    Frames(3);
    EXPECT_EQ(runs, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(MainThreadTest, PassesAreAHundredthOfASecondApart) {
    int runs = 0;
    MainThread::Call(MainThread::Func([&] { ++runs; }));
    // Two frames of 0.004 s make 0.008 s, short of the hundredth. The two frames further down
    // bring it to 0.012 s and 0.016 s, which is past one interval but not two.
    Frames(1, 0.004f);
    Frames(1, 0.004f);
    EXPECT_EQ(runs, 0);
    Frames(2, 0.004f);
    EXPECT_EQ(runs, 1);
}

}  // namespace
