// The host's services belong to one thread at a time: the thread that made them, or the one they were
// handed to. Checking builds abort on a call from any other thread.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/RunBeside.h"
#include "engine/scene/Services.h"
#include "tests/support/TestHost.h"

using engine::test::TestHost;

namespace {

struct Marker final : engine::Service {
    int value = 7;
};

// Runs `call` on a thread of its own and waits for it.
template <class F>
void OnAnotherThread(F&& call) {
    std::thread(std::forward<F>(call)).join();
}

class HostThreads : public ::testing::Test {
protected:
    HostThreads() { host.services().Add(std::make_unique<Marker>()); }
    engine::Services& services() { return host.services(); }
    TestHost host;
};

#ifdef SWIRLKIT_CHECKED
using HostThreadsDeathTest = HostThreads;

TEST_F(HostThreadsDeathTest, ACallFromAThreadThatDoesNotOwnTheServicesAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string owned = "was called on thread [0-9]+, but thread [0-9]+ owns it";
    EXPECT_DEATH(OnAnotherThread([&] { (void)services().Find<Marker>(); }), "Services::Find " + owned);
    EXPECT_DEATH(OnAnotherThread([&] { (void)services().Get<Marker>(); }), "Services::Find " + owned);
    EXPECT_DEATH(OnAnotherThread([&] { services().Add(std::make_unique<Marker>()); }),
                 "Services::Add " + owned);
    EXPECT_DEATH(OnAnotherThread([&] { (void)engine::Services::Current(); }), "Services::Current " + owned);
    EXPECT_DEATH(OnAnotherThread([&] { services().log.Info("from elsewhere"); }), "Log::Write " + owned);
}

TEST_F(HostThreadsDeathTest, TheOwnerTouchingTheServicesWhileAHelperHasThemAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RunBeside(
                     services(), [] {}, [&] { (void)services().Find<Marker>(); }),
                 "Services::Find was called on thread [0-9]+, but (thread [0-9]+|no thread) owns it");
}
#endif

TEST_F(HostThreads, AHelperOwnsTheServicesWhileItRunsAndHandsThemBack) {
    std::thread::id helperThread;
    int seen = 0;
    RunBeside(
        services(),
        [&] {
            helperThread = std::this_thread::get_id();
            EXPECT_TRUE(services().owner.CallerOwns());
            seen = services().Get<Marker>().value;
            services().log.Info("written by the helper");
        },
        [&] { EXPECT_FALSE(services().owner.CallerOwns()); });
    EXPECT_NE(helperThread, std::this_thread::get_id());
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(host.LogLines().Contains(engine::LogLevel::Info, "written by the helper"));
    EXPECT_TRUE(services().owner.CallerOwns());
    services().log.Info("and by the owner again");
    EXPECT_EQ(services().Get<Marker>().value, 7);
}

TEST_F(HostThreads, TheServicesComeBackWhicheverSideFails) {
    const auto fails = [] { throw std::runtime_error("no"); };
    const auto nothing = [] {};
    struct Case {
        const char* name;
        std::function<void()> helper, here;
    };
    for (const Case& c :
         {Case{"helper", fails, nothing}, Case{"here", nothing, fails}, Case{"both", fails, fails}}) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(RunBeside(services(), c.helper, c.here), std::runtime_error);
        EXPECT_TRUE(services().owner.CallerOwns());
        EXPECT_EQ(services().Get<Marker>().value, 7);
    }
}

TEST_F(HostThreads, LinesPostedFromAnotherThreadReachTheSinksOnTheOwnersThreadInOrder) {
    struct ThreadOfWrites final : engine::LogSink {
        void Write(const engine::LogLine& line) override {
            lines.push_back(line.text);
            threads.push_back(std::this_thread::get_id());
        }
        std::vector<std::string> lines;
        std::vector<std::thread::id> threads;
    };
    auto* sink = static_cast<ThreadOfWrites*>(services().log.AddSink(std::make_unique<ThreadOfWrites>()));
    OnAnotherThread([&] {
        services().log.Post(engine::LogLevel::Warning, "first");
        services().log.Post(engine::LogLevel::Error, "second");
    });
    EXPECT_TRUE(sink->lines.empty());  // nothing is written from the posting thread
    services().log.Info("third");      // the owner's next line comes after what was posted before it
    OnAnotherThread([&] { services().log.Post(engine::LogLevel::Info, "fourth"); });
    host.Step();  // the host delivers at the end of every frame
    EXPECT_EQ(sink->lines, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    for (const auto& id : sink->threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(host.LogLines().Contains(engine::LogLevel::Error, "second"));
}

}  // namespace
