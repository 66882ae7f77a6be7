/*
 * Drives the camera controller with scripted presses, drags and touches, then compares the pivot's
 * rotation, the field of view and the painter's enabled state with worked-out values. The rig's
 * Press, MoveTo and Release each run one frame after changing the pointer; the host's own Press
 * and Touches are followed by an explicit step where a test needs one. Where a press starts
 * decides whether it may turn the pivot, so the tests pick their first point with care. Two
 * parameterised suites cover interrupted drags and the angle limits.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/InstallUi.h"
#include "tests/game/camera/OrbitRig.h"

using camera_test::kOffToy;
using camera_test::kOnToy;
using camera_test::OrbitRig;

// At 60 frames per second one pixel of drag turns 1/6 degree.
constexpr float kEps = 0.05f;

TEST(CamController, APressOnTheToyPaintsAndNeverTurnsEvenWhenTheFingerSlidesOff) {
    OrbitRig rig;
    rig.Press(kOnToy);
    // All three points have y 200, already below the toy, which begins at about y 370. The press
    // position decides, so leaving the toy must not switch the drag to turning.
    for (float x : {200.0f, 50.0f, 0.0f}) {
        rig.MoveTo({x, 200});
        EXPECT_FALSE(rig.controller().controll);
        EXPECT_TRUE(rig.painter().Enabled());
        EXPECT_LT(rig.OffBy(0, 0), kEps);
    }
}

TEST(CamController, APressOffTheToyTurnsForItsWholeLengthWithThePainterOff) {
    OrbitRig rig;
    rig.Press(kOffToy);
    EXPECT_TRUE(rig.controller().controll);
    EXPECT_FALSE(rig.painter().Enabled());
    rig.MoveTo({110, 480});  // 60 px: 10 degrees
    EXPECT_LT(rig.OffBy(10, 0), kEps);
    rig.MoveTo({270, 480});  // over the toy: still turning, painter still off
    // The drag is 220 px in total: the first 60 gave 10 degrees and these 160 add 160 / 6, about
    // 26.7.
    EXPECT_LT(rig.OffBy(10 + 160.0f / 6, 0), kEps);
    EXPECT_FALSE(rig.painter().Enabled());
    rig.MoveTo({270, 540});  // upward drags tilt about z
    EXPECT_LT(rig.OffBy(10 + 160.0f / 6, 10), kEps);
    rig.Release();
    EXPECT_FALSE(rig.controller().controll);
    EXPECT_TRUE(rig.painter().Enabled());
}

// A press that begins on a screen-space control turns nothing, however far it is dragged.
TEST(CamController, APressThatTheInterfaceTakesTurnsNothing) {
    // Measured from the screen centre (270, 480), the panel's middle lies at (100, 480) and its
    // 200 x 200 area spans x 0..200, y 380..580. The press at (50, 480) is therefore on it, and
    // the later one at (110, 300) is below it.
    OrbitRig rig(40.0f, R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 200], "anchoredPosition": [-170, 0]}},
                                         {"type": "Image"}]}]})");
    // The rig's constructor makes no such call, so it has to come before the first press for the
    // panel to take that press.
    engine::InstallUi(rig.h.host.host());
    rig.Press(kOffToy);
    EXPECT_FALSE(rig.controller().controll);
    rig.MoveTo({170, 480});
    EXPECT_LT(rig.OffBy(0, 0), kEps);
    rig.Release();
    rig.Press({110, 300});  // beside the panel: turns again
    rig.MoveTo({170, 300});
    EXPECT_LT(rig.OffBy(10, 0), kEps);
}

// Nothing has been dragged yet, so the controller's own totals are both 0. The press writes those
// totals to the pivot and the 45 degrees set from outside are lost, rather than becoming the
// starting angle.
TEST(CamController, APivotPlacedTurnedSnapsToTheAccumulatedAnglesAtTheFirstTurningPress) {
    OrbitRig rig;
    rig.pivot().SetRotation(engine::EulerToQuat({0, 45, 0}));
    rig.Press(kOffToy);
    EXPECT_LT(rig.OffBy(0, 0), kEps);
}

struct BreakCase {
    const char* name;
    std::function<void(OrbitRig&)> interrupt;  // ends with the pointer held off the toy, turning again
};

class CamControllerFirstFrame : public ::testing::TestWithParam<BreakCase> {};

// After the break the pointer jumps far away; the first turning frame must not turn by that jump.
TEST_P(CamControllerFirstFrame, TurnsNothing) {
    OrbitRig rig;
    rig.Press(kOffToy);
    rig.MoveTo({110, 480});
    GetParam().interrupt(rig);
    // The break itself is not under test, so the reference rotation is read after it, just before
    // the jump.
    const engine::Quat before = rig.pivot().Rotation();
    rig.MoveTo({500, 900});
    EXPECT_LT(engine::Angle(rig.pivot().Rotation(), before), kEps);
    rig.MoveTo({506, 900});  // and the next frame turns by its own movement only
    // 6 px are 1 degree. The drag so far was purely horizontal, so the pivot has turned about y
    // alone and multiplying on the right gives the same result as adding 1 to the turn.
    EXPECT_LT(engine::Angle(rig.pivot().Rotation(), before * engine::EulerToQuat({0, 1, 0})), kEps);
}

INSTANTIATE_TEST_SUITE_P(Breaks, CamControllerFirstFrame,
                         ::testing::Values(BreakCase{"NewPress",
                                                     [](OrbitRig& r) {
                                                         r.Release();
                                                         // The host's Press runs no frame, unlike the rig's.
                                                         // The controller first sees this press in the same
                                                         // frame as the jump to (500, 900), which is the case
                                                         // where a stale previous position would show.
                                                         r.h.host.Press({20, 100});
                                                     }},
                                           BreakCase{"AfterPinch",
                                                     [](OrbitRig& r) {
                                                         // One frame runs with two touches; they are then
                                                         // lifted without a step, so the first frame back on
                                                         // a single pointer is also the one with the jump.
                                                         r.h.host.Touches({{110, 480}, {300, 300}});
                                                         r.h.host.Step();
                                                         r.h.host.Touches({});
                                                     }},
                                           BreakCase{"AfterReEnable",
                                                     [](OrbitRig& r) {
                                                         // The pointer moves for a frame while the controller
                                                         // is off and cannot follow it. Its last known
                                                         // position is then out of date when it is enabled
                                                         // again.
                                                         r.controller().SetEnabled(false);
                                                         r.MoveTo({300, 100});
                                                         r.controller().SetEnabled(true);
                                                     }}),
                         [](const ::testing::TestParamInfo<BreakCase>& i) {
                             // GoogleTest builds the test name from this string, so case names
                             // must be unique and hold no spaces or punctuation.
                             return std::string(i.param.name);
                         });

// A drag made in a single frame, in screen pixels, with the resulting turn and tilt in degrees at
// 1/6 degree per pixel.
struct DragCase {
    const char* name;
    engine::Vec2 from, to;
    float turn, tilt;
};

class CamControllerLimits : public ::testing::TestWithParam<DragCase> {};

TEST_P(CamControllerLimits, TiltStopsAtSeventyTurnDoesNot) {
    const DragCase& c = GetParam();
    OrbitRig rig;
    rig.Press(c.from);
    rig.MoveTo(c.to);
    EXPECT_LT(rig.OffBy(c.turn, c.tilt), kEps);
}

// The tilt drags cover 600 px, which would be 100 degrees either way and is held at 70 or -70. The
// horizontal one covers 510 px, and its 85 degrees pass the tilt's limit unclipped.
INSTANTIATE_TEST_SUITE_P(Drags, CamControllerLimits,
                         ::testing::Values(DragCase{"TiltUp", {50, 100}, {50, 700}, 0, 70},
                                           DragCase{"TiltDown", {50, 900}, {50, 300}, 0, -70},
                                           DragCase{"TurnUnbounded", {0, 100}, {510, 100}, 85, 0}),
                         [](const ::testing::TestParamInfo<DragCase>& i) {
                             return std::string(i.param.name);
                         });

// The clamped value itself must be stored. If the total ran on to 100, the 60 px back would leave
// 90, still shown as 70, and the camera would seem stuck at the start of the return drag.
TEST(CamController, TiltResumesFromTheLimitNotFromTheOvershoot) {
    OrbitRig rig;
    rig.Press({50, 100});
    rig.MoveTo({50, 700});  // +100, held at 70
    rig.MoveTo({50, 640});  // -10
    EXPECT_LT(rig.OffBy(0, 60), kEps);
}

TEST(CamController, PinchZoomsWithinMinAndDefaultAndItsFirstFrameLeavesTheView) {
    OrbitRig rig;  // starts at 40 degrees
    // The touches are set before the press so that its first frame already sees two fingers. That
    // frame has no earlier distance to compare with and may only record the 100 px.
    rig.h.host.Touches({{100, 480}, {200, 480}});
    rig.Press({100, 480});
    EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 40.0f);
    rig.h.host.Touches({{100, 480}, {400, 480}});  // spread by 200 px: -200/60 degrees
    rig.h.host.Step();
    EXPECT_NEAR(rig.camera().fieldOfView, 40.0f - 200.0f / 60, 1e-3);
    // The distance falls from 300 px to 1, which would widen the view by almost 5 degrees, from
    // 36.7 to about 41.7. The view at start is the upper limit, so it stops at 40.
    rig.h.host.Touches({{100, 480}, {100, 481}});  // pinch far: back to, and not beyond, 40
    rig.h.host.Step();
    EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 40.0f);
    rig.h.host.Touches({{0, 0}, {540, 960}});
    rig.h.host.Step(40);
    rig.h.host.Touches({{270, 480}, {270, 481}});
    rig.h.host.Step();
    // The spread grows by roughly 7070 px, worth about 118 degrees in one frame. Without the lower
    // clamp the field of view would turn negative.
    rig.h.host.Touches({{0, 0}, {5000, 5000}});  // a huge spread stops at minFOV
    rig.h.host.Step();
    EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 15.0f);
}

TEST(CamController, TwoFingersAtThePressZoomWithoutARaySoTheRestOfThePressDoesNotTurn) {
    OrbitRig rig;
    rig.h.host.Touches({kOffToy, {400, 400}});
    rig.Press(kOffToy);
    EXPECT_FALSE(rig.controller().controll);
    EXPECT_TRUE(rig.painter().Enabled());
    rig.h.host.Touches({});
    // The fingers are gone but the press is still held. Had it counted as a turning press, these
    // moves would show up as turn and tilt.
    rig.MoveTo({200, 200});
    rig.MoveTo({400, 600});
    EXPECT_LT(rig.OffBy(0, 0), kEps);
}

// The fingers are 100 px apart in the first pinch and 300 in the second. If the release kept the
// old distance, the second pinch would open with a jump of 200 / 60 degrees, to about 36.7.
TEST(CamController, AReleaseEndsThePinchSoTheNextPinchStartsAfresh) {
    OrbitRig rig;
    rig.h.host.Touches({{100, 480}, {200, 480}});
    rig.Press({100, 480});
    rig.h.host.Touches({});
    rig.Release();
    rig.h.host.Touches({{100, 480}, {400, 480}});  // a first pinch frame at another distance
    rig.Press({100, 480});
    EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 40.0f);
}

TEST(CamController, WithNothingOnThePainableLayerEveryPressTurns) {
    OrbitRig rig;
    // With the toy inactive there is nothing for the press to hit, so the point that painted in
    // the first test now starts a turn.
    rig.h.host.Object("Toy").SetActive(false);
    rig.Press(kOnToy);
    EXPECT_TRUE(rig.controller().controll);
    rig.MoveTo({kOnToy.x + 60, kOnToy.y});
    EXPECT_LT(rig.OffBy(10, 0), kEps);
}

// 25 is the field of view the scene gives the camera, so the default is read from the camera and
// is not a constant.
TEST(CamController, DefaultFovIsTheViewAtStart) {
    OrbitRig rig(25.0f);
    EXPECT_FLOAT_EQ(rig.controller().defaultFOV(), 25.0f);
}
