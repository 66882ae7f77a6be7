// A host call that keeps failing is written once in full, then counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/FailureLog.h"
#include "tests/engine/scene/Probes.h"
#include "tests/support/TestHost.h"

using engine::FailureLog;

namespace {

// Keeps the error lines where a test can read them after the log has gone.
class ErrorsInto final : public engine::LogSink {
public:
    explicit ErrorsInto(std::vector<std::string>& out) : out_(out) {}
    void Write(const engine::LogLine& line) override {
        if (line.level == engine::LogLevel::Error) out_.push_back(line.text);
    }

private:
    std::vector<std::string>& out_;
};

const char* kBad = R"({"objects": [
  {"name": "Bad", "components": [{"type": "Probe", "fields": {"label": "Bad", "throwInUpdate": true}}]}
]})";
const std::string kFull = "Probe.Update on 'Bad' failed: boom";

class FailingStep : public ::testing::Test {
protected:
    FailingStep() {
        host->services().log.AddSink(std::make_unique<ErrorsInto>(errors));
        host->LoadSceneJson(kBad);
    }
    void Failing(bool on) { host->Get<probes::Probe>("Bad").throwInUpdate = on; }

    std::vector<std::string> errors;
    std::unique_ptr<engine::test::TestHost> host = std::make_unique<engine::test::TestHost>(probes::Register);
};

TEST_F(FailingStep, IsWrittenOnceAndCountedWhenItStops) {
    host->Step(100);
    EXPECT_EQ(errors, std::vector<std::string>{kFull});
    Failing(false);
    host->Step(FailureLog::kQuietFrames - 1);
    EXPECT_EQ(errors.size(), 1u);  // not quiet for long enough yet
    host->Step();
    EXPECT_EQ(errors, (std::vector<std::string>{kFull, "Probe.Update on 'Bad' failed again 99 times: boom"}));
    Failing(true);  // after a quiet stretch it is news again
    host->Step();
    EXPECT_EQ(errors.back(), kFull);
}

TEST_F(FailingStep, IsSummedUpWhileItGoesOn) {
    host->Step(FailureLog::kSummaryFrames);
    EXPECT_EQ(errors, (std::vector<std::string>{kFull, "Probe.Update on 'Bad' failed again " +
                                                           std::to_string(FailureLog::kSummaryFrames - 1) +
                                                           " times so far: boom"}));
    host->Step(10);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(FailingStep, LeavesItsCountWhenTheHostEnds) {
    host->Step(10);
    host.reset();
    EXPECT_EQ(errors, (std::vector<std::string>{kFull, "Probe.Update on 'Bad' failed again 9 times: boom"}));
}

TEST(FailureLog, OnlyTheSameCallFailingWithTheSameWordsIsCounted) {
    engine::Log log;
    std::vector<std::string> errors;
    log.AddSink(std::make_unique<ErrorsInto>(errors));
    FailureLog failures(log);
    failures.Failed("A.Update on 'X'", "boom");
    failures.Failed("A.Update on 'X'", "bang");
    failures.Failed("A.Update on 'Y'", "boom");
    failures.Failed("A.Update on 'X'", "boom");
    failures.EndFrame();
    failures.Failed("A.Update on 'X'", "boom");
    failures.Flush();
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "A.Update on 'X' failed: boom", "A.Update on 'X' failed: bang",
                          "A.Update on 'Y' failed: boom", "A.Update on 'X' failed again 2 times: boom"}));
}

}  // namespace
