// The desktop mouse as fingers: the primary pointer and the two pinch gestures.
#include <gtest/gtest.h>

#include "engine/input/DesktopPointer.h"

namespace engine::test {
namespace {

class DesktopPointerTest : public ::testing::Test {
protected:
    // Both objects need their BeginFrame: edge states such as PointerPressed last one frame, and
    // the wheel's pair is lifted at this point.
    void NextFrame() {
        input_.BeginFrame();
        mouse_.BeginFrame();
    }
    float Spread() const { return glm::length(input_.TouchPosition(0) - input_.TouchPosition(1)); }
    Input input_;
    // Built from input_, so it has to be declared after it.
    DesktopPointer mouse_{input_};
};

TEST_F(DesktopPointerTest, TheLeftButtonIsOneFinger) {
    mouse_.Press(DesktopPointer::Button::Left, {10, 20}, false);
    EXPECT_TRUE(input_.PointerPressed());
    EXPECT_EQ(input_.TouchCount(), 1);
    NextFrame();
    mouse_.Move({30, 40});
    EXPECT_TRUE(input_.PointerHeld());
    EXPECT_FALSE(input_.PointerPressed());
    EXPECT_EQ(input_.PointerPosition(), Vec3(30, 40, 0));
    NextFrame();
    mouse_.Release(DesktopPointer::Button::Left, {30, 40});
    EXPECT_TRUE(input_.PointerReleased());
    EXPECT_EQ(input_.TouchCount(), 0);
}

TEST_F(DesktopPointerTest, ARightDragIsATwoFingerPinchAroundAPointLeftOfThePress) {
    for (bool ctrlLeft : {false, true}) {
        const auto button = ctrlLeft ? DesktopPointer::Button::Left : DesktopPointer::Button::Right;
        mouse_.Press(button, {300, 500}, ctrlLeft);
        ASSERT_EQ(input_.TouchCount(), 2);
        // The second finger mirrors the first around a fixed point kPinchOffset to the left of the
        // press. With that point at x 200, a finger at 350 has its partner at 50, so they are 300
        // apart; at 250 the partner is at 150, 100 apart.
        EXPECT_FLOAT_EQ(Spread(), 2 * DesktopPointer::kPinchOffset);
        EXPECT_EQ(input_.TouchPosition(0), Vec2(300, 500));
        NextFrame();
        mouse_.Move({350, 500});  // away from the mirror point: the fingers spread
        EXPECT_FLOAT_EQ(Spread(), 300.0f);
        NextFrame();
        mouse_.Move({250, 500});
        EXPECT_FLOAT_EQ(Spread(), 100.0f);
        mouse_.Release(button, {250, 500});
        EXPECT_EQ(input_.TouchCount(), 0);
        EXPECT_TRUE(input_.PointerReleased());
        // Ends the release frame before the second pass presses again with Ctrl and the left
        // button.
        NextFrame();
    }
}

TEST_F(DesktopPointerTest, TheWheelSpreadsOrPinchesAPairForTheFramesItTurns) {
    mouse_.Wheel(1, {200, 200});
    ASSERT_EQ(input_.TouchCount(), 2);
    const float first = Spread();
    NextFrame();
    EXPECT_EQ(input_.TouchCount(), 0);
    mouse_.Wheel(2, {200, 200});
    // The spread carries on from the last turn although the pair was lifted in between: 2 steps
    // wider, then 1 step back, leaves it 1 step above the first.
    EXPECT_FLOAT_EQ(Spread(), first + 2 * DesktopPointer::kWheelStep);
    NextFrame();
    mouse_.Wheel(-1, {200, 200});
    EXPECT_FLOAT_EQ(Spread(), first + DesktopPointer::kWheelStep);
    // The wheel's pair does not count as the primary pointer being held.
    EXPECT_FALSE(input_.PointerHeld());
}

}  // namespace
}  // namespace engine::test
