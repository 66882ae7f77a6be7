// The shared user-interface layout: computed once while nothing changes, computed again after every
// kind of change it depends on, and always what a fresh layout gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

// Two panels on a canvas, one with a picture inside; a second, hidden canvas.
constexpr const char* kPanels = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [-100, 0]}}, {"type": "Image"}],
     "children": [{"name": "Dot", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [10, 10]}}, {"type": "Image"}]}]},
    {"name": "Right", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [100, 0]}}, {"type": "Image"}]}]},
  {"name": "Other", "active": false, "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}], "children": [
    {"name": "Cover", "components": [{"type": "Image"}]}]}
]})";

class SharedLayout : public ::testing::Test {
protected:
    SharedLayout() : host(RegisterUiTypes) {
        InstallUi(host.host());
        host.LoadSceneJson(kPanels);
    }
    // The shared layout must be what a fresh one gives: the same graphics in the same order, same rects.
    void ExpectFresh(const std::string& after) {
        const auto shared = layout.Of(host.scene(), screen);
        const std::vector<UiElement> fresh = LayoutUi(host.scene(), screen);
        ASSERT_EQ(shared->size(), fresh.size()) << after;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ((*shared)[i].graphic, fresh[i].graphic) << after << ", element " << i;
            EXPECT_EQ((*shared)[i].rect.x, fresh[i].rect.x) << after << ", element " << i;
            EXPECT_EQ((*shared)[i].rect.width, fresh[i].rect.width) << after << ", element " << i;
            EXPECT_EQ((*shared)[i].scale, fresh[i].scale) << after << ", element " << i;
        }
    }
    RectTransform& Rect(const char* path) { return host.Get<RectTransform>(path); }
    TestHost host;
    SharedUiLayout layout;
    Vec2 screen{540, 960};
};

TEST_F(SharedLayout, IsComputedOnceWhileNothingChanges) {
    for (int i = 0; i < 5; ++i) {
        layout.Of(host.scene(), screen);
        host.Step();
    }
    EXPECT_EQ(layout.Computations(), 1u);
    ExpectFresh("five quiet frames");
}

// Every change the layout depends on makes it compute again, and the result is the fresh one.
TEST_F(SharedLayout, IsComputedAgainAfterEachChangeItDependsOn) {
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a rectangle moved", [&] { Rect("Canvas/Left").anchoredPosition.x = -150; }},
        {"a rectangle resized",
         [&] {
             Rect("Canvas/Left/Dot").sizeDelta = {30, 5};
         }},
        {"a pivot changed",
         [&] {
             Rect("Canvas/Right").pivot = {0, 1};
         }},
        {"a panel hidden", [&] { host.Object("Canvas/Left").SetActive(false); }},
        {"the panel shown again", [&] { host.Object("Canvas/Left").SetActive(true); }},
        {"a picture disabled", [&] { host.Get<Image>("Canvas/Right").SetEnabled(false); }},
        {"another canvas shown", [&] { host.Object("Other").SetActive(true); }},
        {"its drawing order changed", [&] { host.Get<Canvas>("Other").sortingOrder = -1; }},
        {"the canvas rescaled", [&] { host.Get<Canvas>("Canvas").matchWidthOrHeight = 1.0f; }},
        {"a panel moved under another",
         [&] {
             host.Object("Canvas/Right").transform().SetParent(&host.Object("Canvas/Left/Dot").transform());
         }},
        {"a picture added", [&] { host.Object("Canvas/Left/Dot/Right").AddComponent<Image>(); }},
        {"a panel destroyed", [&] { host.scene().Destroy(host.Object("Canvas/Left/Dot")); }},
        {"the frame ended", [&] { host.Step(); }},
        {"the screen turned",
         [&] {
             screen = {960, 540};
         }},
    };
    layout.Of(host.scene(), screen);
    std::uint64_t before = layout.Computations();
    for (const auto& [what, change] : changes) {
        change();
        ExpectFresh(what);
        EXPECT_EQ(layout.Computations(), before + 1) << what;
        before = layout.Computations();
    }
}

// The layout is refilled in place when computed again, but never under a caller still walking it.
TEST_F(SharedLayout, AHeldResultStaysAsItWasWhenTheLayoutIsComputedAgain) {
    const auto held = layout.Of(host.scene(), screen);
    const std::vector<UiElement> before = *held;
    host.Object("Canvas/Left").SetActive(false);
    ExpectFresh("a panel hidden while the old layout is held");
    ASSERT_EQ(held->size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ((*held)[i].graphic, before[i].graphic);
}

TEST_F(SharedLayout, ANewSceneIsLaidOutAfresh) {
    ASSERT_EQ(layout.Of(host.scene(), screen)->size(), 3u);
    host.LoadSceneJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Only", "components": [{"type": "Image"}]}]}]})");
    EXPECT_EQ(layout.Of(host.scene(), screen)->size(), 1u);
}

// A caller walking a layout keeps it whole even if the layout is computed again meanwhile.
TEST_F(SharedLayout, AHeldLayoutOutlivesARecomputation) {
    const auto held = layout.Of(host.scene(), screen);
    Rect("Canvas/Right").anchoredPosition.x = 0;
    const auto now = layout.Of(host.scene(), screen);
    EXPECT_NE(held, now);
    EXPECT_EQ(held->size(), 3u);
    EXPECT_NE((*held)[2].rect.x, (*now)[2].rect.x);
}

// The event pass, the presses' hit test and the draw pass of a quiet frame share one layout.
TEST_F(SharedLayout, TheFramesPassesShareOne) {
    const auto& events = host.services().Get<EventSystem>();
    host.Step();
    const auto first = events.Layout(host.scene(), host.services().settings.ScreenSize());
    host.Press({170, 480});
    host.Step(3);
    EXPECT_EQ(events.Layout(host.scene(), host.services().settings.ScreenSize()), first);
}

}  // namespace
}  // namespace engine::test
