/*
 * Exercises the on-screen controls that act on the orbit rig: a slider for zoom, a slider for the
 * pivot's height, and a handle that suspends turning and painting while it is held. Most tests
 * call the event methods themselves instead of routing a pointer through the interface, then look
 * at the camera, the pivot or the enabled flags. The sliders set absolute values, so repeating an
 * event must not add up. The last test sends a real drag to confirm that a suspended controller
 * ignores it.
 */
#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "game/camera/HeightControll.h"
#include "game/camera/RotationEnabler.h"
#include "game/camera/Zooming.h"
#include "tests/game/camera/OrbitRig.h"

using camera_test::kOffToy;
using camera_test::OrbitRig;

namespace {

// Yields one scene object holding a slider and the component under test. The leading comma is
// needed because the rig appends this text after the last object of its own list.
std::string SliderObject(const char* name, const char* component, float min, float max) {
    return std::string(R"(, {"name": ")") + name +
           R"(", "components": [{"type": "Slider", "fields": {"minValue": )" + std::to_string(min) +
           R"(, "maxValue": )" + std::to_string(max) + R"(}}, {"type": ")" + component + R"("}]})";
}

}  // namespace

TEST(ZoomSlider, MapsValueToThirtyDownToFifteenEvenPastANarrowerStartAndAPinchClampsBack) {
    OrbitRig rig(20.0f, SliderObject("Zoom", "Zooming", 0, 1));
    auto& slider = rig.h.host.Get<engine::Slider>("Zoom");
    auto& zoom = rig.h.host.Get<Zooming>("Zoom");
    // The view is 30 - 15 x value, so 0.5 gives 22.5. The rig starts at 20, yet 22.5 and 30 are
    // expected: the slider is not bound by the starting view as a pinch is.
    for (auto [value, fov] : {std::pair{1.0f, 15.0f}, {0.5f, 22.5f}, {0.0f, 30.0f}}) {
        slider.SetValue(value);
        // The handler is called by hand and takes the value from the slider; the empty event data
        // carries nothing.
        zoom.OnDrag({});
        EXPECT_FLOAT_EQ(rig.camera().fieldOfView, fov) << value;
    }
    // The loop ended at value 0 and 30 degrees, so reaching 15 here can only come from the click
    // handler.
    slider.SetValue(1.0f);
    zoom.OnPointerClick({});
    EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 15.0f);
    zoom.SetFieldOfView(0.0f);
    rig.h.host.Touches({{100, 480}, {200, 480}});  // first pinch frame: no change, but clamped to 20
    rig.Press({100, 480});
    EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 20.0f);
}

// A slider's value range and whether it must be refused. At 30 - 15 x value the view reaches zero
// degrees at value 2.
struct RangeCase {
    float min, max;
    bool refused;
};

class ZoomSliderRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ZoomSliderRange, ARangeReachingZeroDegreesIsRefusedNamingTheSlider) {
    const RangeCase& c = GetParam();
    OrbitRig rig(40.0f, SliderObject("WideZoom", "Zooming", c.min, c.max));
    // The rig's constructor has already loaded the scene and run a frame, so the error, if there
    // is one, is in the log by now.
    const bool logged = rig.h.Log().Contains(engine::LogLevel::Error, "WideZoom");
    EXPECT_EQ(logged, c.refused) << c.min << ".." << c.max;
}

// A maximum of 1.9 still leaves 1.5 degrees and passes; 2 gives exactly 0 and is refused. In
// 2.5..3 both ends are below zero.
INSTANTIATE_TEST_SUITE_P(Ranges, ZoomSliderRange,
                         ::testing::Values(RangeCase{0, 1, false}, RangeCase{-4, 1.9f, false},
                                           RangeCase{0, 2, true}, RangeCase{2.5f, 3, true},
                                           RangeCase{0, 10, true}));

TEST(HeightSlider, MovesThePivotAbsolutelyAroundItsStartHeight) {
    OrbitRig rig(40.0f, SliderObject("Height", "HeightControll", 0, 1));
    auto& height = rig.h.host.Get<HeightControll>("Height");  // started with the pivot at height 0
    // The offset from the start height is (value - 0.5) x 0.1, so 1 gives 0.05 and 0 gives -0.05.
    // The second identical call shows that it is not added again.
    height.SetHeight(1.0f);
    EXPECT_FLOAT_EQ(rig.pivot().Position().y, 0.05f);
    height.SetHeight(1.0f);
    EXPECT_FLOAT_EQ(rig.pivot().Position().y, 0.05f);
    rig.h.host.Get<engine::Slider>("Height").SetValue(0.0f);
    height.OnDrag({});
    EXPECT_FLOAT_EQ(rig.pivot().Position().y, -0.05f);
    // The height set here is overwritten, since 0.5 means the remembered start height 0, while x
    // and z are kept as they are now.
    rig.pivot().SetPosition({3, 7, -1});
    height.SetHeight(0.5f);
    EXPECT_EQ(rig.pivot().Position(), (engine::Vec3{3, 0, -1}));
}

// The pointer and mouse callbacks of the handle, plus its deactivation, which can end a hold
// without any release.
enum class Ev { Down, Drag, Click, Up, Exit, MouseDown, MouseUp, Deactivate };

struct SwitchCase {
    const char* name;
    std::vector<Ev> events;
    bool enabledAfter;
};

class RotationSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(RotationSwitch, SetsCameraAndPainterTogether) {
    OrbitRig rig(40.0f, R"(, {"name": "Handle", "components": [{"type": "RotationEnabler"}]})");
    auto& sw = rig.h.host.Get<RotationEnabler>("Handle");
    const engine::PointerEventData e;
    // No frame runs between events, so each callback has to take effect at once.
    for (Ev ev : GetParam().events) {
        switch (ev) {
            case Ev::Down:
                sw.OnPointerDown(e);
                break;
            case Ev::Drag:
                sw.OnDrag(e);
                break;
            case Ev::Click:
                sw.OnPointerClick(e);
                break;
            case Ev::Up:
                sw.OnPointerUp(e);
                break;
            case Ev::Exit:
                sw.OnPointerExit(e);
                break;
            case Ev::MouseDown:
                sw.OnMouseDown();
                break;
            case Ev::MouseUp:
                sw.OnMouseUp();
                break;
            case Ev::Deactivate:
                sw.gameObject().SetActive(false);
                break;
        }
    }
    EXPECT_EQ(rig.controller().Enabled(), GetParam().enabledAfter);
    EXPECT_EQ(rig.painter().Enabled(), GetParam().enabledAfter);
}

// Down, drag and click switch both components off; up, exit and deactivation switch them on. The
// last event decides, which is why a click after the release ends with both off.
INSTANTIATE_TEST_SUITE_P(
    Events, RotationSwitch,
    ::testing::Values(SwitchCase{"Down", {Ev::Down}, false}, SwitchCase{"Drag", {Ev::Drag}, false},
                      SwitchCase{"Click", {Ev::Click}, false},
                      SwitchCase{"UpAfterDown", {Ev::Down, Ev::Up}, true},
                      SwitchCase{"ExitAfterDrag", {Ev::Down, Ev::Drag, Ev::Exit}, true},
                      SwitchCase{"ClickAfterUp", {Ev::Down, Ev::Up, Ev::Click}, false},
                      SwitchCase{"ColliderPress", {Ev::MouseDown}, false},
                      SwitchCase{"ColliderRelease", {Ev::MouseDown, Ev::MouseUp}, true},
                      // a bought palette's box goes away before the release reaches it
                      SwitchCase{"TakenAwayWhileHeld", {Ev::MouseDown, Ev::Deactivate}, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& i) { return std::string(i.param.name); });

TEST(RotationSwitch, WhileHandledADragDoesNotTurnTheCamera) {
    OrbitRig rig(40.0f, R"(, {"name": "Handle", "components": [{"type": "RotationEnabler"}]})");
    rig.h.host.Get<RotationEnabler>("Handle").OnPointerDown({});
    rig.Press(kOffToy);
    // 150 px would be 25 degrees if the controller were still listening.
    rig.MoveTo({200, 480});
    EXPECT_LT(rig.OffBy(0, 0), 0.05f);
    EXPECT_FALSE(rig.painter().Enabled());  // the disabled controller leaves the painter as it was
}
