/*
 * Runs coroutines on a scene component and checks when the host resumes them and what ends them.
 * The waiting and looping routines note the clock's frame count in resumedAt whenever they get
 * control, so its length tells how often they ran and its values tell when. StartRoutine runs a
 * routine up to its first co_await inside the call; later parts run within Step.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/Probes.h"
#include "tests/support/TestHost.h"

using engine::test::TestHost;

class Waiter : public engine::Component {
public:
    std::vector<long> resumedAt;
    engine::Routine WaitThenMark(float seconds) {
        resumedAt.push_back(services().clock.FrameCount());
        co_await engine::WaitSeconds{seconds};
        resumedAt.push_back(services().clock.FrameCount());
    }
    engine::Routine EveryFrame() {
        // The loop has no exit of its own: the routine ends when it is stopped, or when its object
        // is deactivated or destroyed.
        for (;;) {
            resumedAt.push_back(services().clock.FrameCount());
            co_await engine::NextFrame{};
        }
    }
    engine::Routine Failing() {
        // Suspending first puts the throw inside a later host step, not inside StartRoutine.
        co_await engine::NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

class Routines : public ::testing::Test {
protected:
    Routines() {
        host.LoadSceneJson(R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
        waiter = &host.Get<Waiter>("W");
    }
    TestHost host{[](engine::TypeRegistry& r) { r.Register<Waiter>("Waiter"); }};
    Waiter* waiter = nullptr;
};


TEST_F(Routines, FirstStepRunsAtOnceAndAWaitResumesOnTheFirstFrameItHasPassed) {
    host.Step();  // frame 1
    waiter->StartRoutine(waiter->WaitThenMark(0.05f));
    ASSERT_EQ(waiter->resumedAt.size(), 1u);
    EXPECT_EQ(waiter->resumedAt[0], 1);
    host.Step(2);
    EXPECT_EQ(waiter->resumedAt.size(), 1u);  // 2/60 s < 0.05 s
    host.Step();
    ASSERT_EQ(waiter->resumedAt.size(), 2u);  // 3/60 s = 0.05 s
    EXPECT_EQ(waiter->resumedAt[1], 4);
}

TEST_F(Routines, AZeroWaitStillLastsOneFrame) {
    host.Step();
    waiter->StartRoutine(waiter->WaitThenMark(0.0f));
    EXPECT_EQ(waiter->resumedAt.size(), 1u);
    host.Step();
    EXPECT_EQ(waiter->resumedAt.size(), 2u);
}

TEST_F(Routines, StoppingAndDestroyingEndRoutines) {
    waiter->StartRoutine(waiter->EveryFrame());
    const auto h = waiter->StartRoutine(waiter->EveryFrame());
    host.Step();
    // Two routines each ran once at the start and once in the step, which makes 4. With h stopped,
    // the next step adds only 1.
    EXPECT_EQ(waiter->resumedAt.size(), 4u);
    waiter->StopRoutine(h);
    host.Step();
    EXPECT_EQ(waiter->resumedAt.size(), 5u);
    waiter->StopAllRoutines();
    host.Step();
    EXPECT_EQ(waiter->resumedAt.size(), 5u);
    waiter->StartRoutine(waiter->EveryFrame());
    host.scene().Destroy(host.Object("W"));
    host.Step(3);
    EXPECT_EQ(host.scene().Routines().Count(), 0u);
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutines) {
    waiter->StartRoutine(waiter->EveryFrame());
    host.Object("W").SetActive(false);
    // The count is 0 without a Step in between, so deactivation ends routines at once.
    EXPECT_EQ(host.scene().Routines().Count(), 0u);
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
    waiter->StartRoutine(waiter->Failing());
    host.Step(2);
    EXPECT_TRUE(host.LogLines().Contains(engine::LogLevel::Error, "routine broke"));
    EXPECT_EQ(host.scene().Routines().Count(), 0u);
}
