// The controls' screen: which arrangement a window gets, how its area fits, and where anchors put a 3D
// control and a screen-space element.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/camera/HudLayout.h"
#include "tests/support/GameHost.h"

namespace {

// A HUD of 0.01 world units per layout unit, its camera (10 degrees of view), a button anchored to the
// upper-right corner (portrait) or the lower-left one (landscape), and a canvas element anchored alike.
const char* kHud = R"({"objects": [
  {"name": "HUD", "transform": {"position": [0, 0, 50], "scale": [0.01, 0.01, 0.01]},
   "components": [{"type": "HudLayout", "fields": {"cam": {"ref": "HUD/Camera", "component": "Camera"},
      "canvas": {"ref": "Canvas", "component": "Canvas"}, "portrait": [540, 960], "landscape": [1152, 648],
      "landscapeFrom": 1.5}}],
   "children": [
     {"name": "Camera", "components": [{"type": "Camera", "fields": {"fieldOfView": 10}}]},
     {"name": "Button", "components": [
       {"type": "HudAnchor", "fields": {"portraitAnchor": [1, 1], "portraitOffset": [-30, -20],
                                         "landscapeAnchor": [0, 0], "landscapeOffset": [40, 25]}}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"name": "List", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [100, 40], "pivot": [0, 0]}},
       {"type": "HudAnchor", "fields": {"portraitAnchor": [1, 1], "portraitOffset": [-130, -60],
                                         "landscapeAnchor": [0, 0], "landscapeOffset": [40, 25]}}]}]}
]})";

struct Frame {
    int width, height;
    bool landscape;
    float units, ppu;  // visible width in layout units, pixels per layout unit
};

TEST(HudLayout, AWindowGetsTheArrangementItsShapeAsksForFittedWhole) {
    engine::test::GameHost h;
    h.host.LoadSceneJson(kHud);
    const auto& layout = h.host.Get<HudLayout>("HUD");
    const Frame cases[] = {
        {540, 960, false, 540, 1.0f},     {540, 1260, false, 540, 1.0f},   // phones: the width is tight
        {720, 1600, false, 540, 1.333f},  {1024, 768, false, 1280, 0.8f},  // 4:3 fits by its height
        {1280, 720, true, 1152, 1.111f},  {1920, 1200, true, 1152, 1.667f},
        {2560, 1080, true, 1536, 1.667f}, {600, 400, true, 1152, 0.521f},
    };
    for (const Frame& c : cases) {
        const auto f = layout.FrameFor({static_cast<float>(c.width), static_cast<float>(c.height)});
        EXPECT_EQ(f.landscape, c.landscape) << c.width << "x" << c.height;
        EXPECT_NEAR(f.size.x, c.units, 0.6f) << c.width << "x" << c.height;
        EXPECT_NEAR(f.pixelsPerUnit, c.ppu, 2e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(f.size.y * f.pixelsPerUnit, static_cast<float>(c.height), 1e-2f);
    }
}

// The camera shows exactly the frame, so an anchor lands at its fraction of the window, the offset in
// pixels of the frame's scale; the canvas element lands in the same place. A resize moves both.
TEST(HudAnchor, PlacesA3dControlAndAScreenElementWhereTheArrangementSays) {
    engine::test::GameHost h;
    h.host.LoadSceneJson(kHud);
    h.host.Step();
    const auto where = [&](float& x, float& y, engine::Rect& list) {
        const auto& cam = h.host.Get<engine::Camera>("HUD/Camera");
        const engine::Vec3 p = cam.WorldToScreenPoint(h.host.Object("HUD/Button").transform().Position());
        x = p.x;
        y = p.y;
        engine::ScreenRectOf(h.host.Object("Canvas/List"), h.host.services().settings.ScreenSize(), list);
    };
    float x = 0, y = 0;
    engine::Rect list;
    where(x, y, list);
    EXPECT_NEAR(x, 540 - 30, 0.05f);
    EXPECT_NEAR(y, 960 - 20, 0.05f);
    EXPECT_NEAR(list.x, 540 - 130, 0.05f);
    EXPECT_NEAR(list.y, 960 - 60, 0.05f);
    h.host.services().settings.width = 1280;
    h.host.services().settings.height = 720;
    h.host.Step();
    where(x, y, list);
    const float ppu = 720.0f / 648.0f;
    EXPECT_NEAR(x, 40 * ppu, 0.05f);
    EXPECT_NEAR(y, 25 * ppu, 0.05f);
    EXPECT_NEAR(list.x, 40 * ppu, 0.05f);
    EXPECT_NEAR(list.y, 25 * ppu, 0.05f);
    EXPECT_NEAR(list.width, 100 * ppu, 0.05f) << "the canvas keeps the layout's units";
}

}  // namespace
