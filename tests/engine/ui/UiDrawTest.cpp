// The user interface and the GUI pass drawn offscreen, and the GUI labels of a headless run.
#include <gtest/gtest.h>

#include "engine/platform/AdService.h"
#include "engine/platform/AdSystem.h"
#include "engine/render/Gui.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace engine::test {
namespace {

// Draws the frame-rate label as the game's overlay does: top-left, a fiftieth of the screen high.
class FrameLabel : public Component {
public:
    void OnGUI() override {
        const int h = services().settings.height;
        GuiStyle style;
        // The multiplication comes before the integer division, so the result is truncated to a
        // whole size once: a height of 1920 gives 3840 / 100 = 38, the number the headless test
        // expects.
        style.fontSize = h * 2 / 100;
        style.textColor = {0, 0, 0.5f, 1};
        Gui::Label({0, 0, static_cast<float>(services().settings.width), static_cast<float>(style.fontSize)},
                   "16.7 ms (60 fps)", style);
    }
};

// A large white label in the top-left corner, clear of the video card's close control.
class CornerLabel : public Component {
public:
    void OnGUI() override {
        GuiStyle style;
        style.fontSize = 16;
        Gui::Label({0, 0, 40, 20}, "FPS", style);
    }
};

// Both the offscreen fixture and the headless host take this function as their registrar. The
// scenes name the probes by these strings in their "type" entries, so a renamed string has to
// change in the JSON as well.
void RegisterProbes(TypeRegistry& r) {
    RegisterUiTypes(r);
    r.Register<FrameLabel>("FrameLabel");
    r.Register<CornerLabel>("CornerLabel");
}

class UiDrawTest : public OffscreenTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the registrar is already in
    // place when OffscreenTest::SetUp runs.
    UiDrawTest() { registrar_ = RegisterProbes; }
    void SetUp() override {
        OffscreenTest::SetUp();
        // The UI goes in after the base set-up and before the test body loads its scene.
        InstallUi(host().host());
    }
};

// Counts the pixels that pick accepts in x0 <= x < x1 and y0 <= y < y1. The frame is stored row by
// row with row 0 at the bottom of the picture, so the top of the screen is the range that ends at
// kHeight. Nothing checks the bounds, so callers must stay inside the frame; an empty range gives
// 0. As pick is a plain function pointer, a lambda passed here cannot capture.
int CountPixels(const std::vector<Color32>& frame, int x0, int y0, int x1, int y1, bool (*pick)(Color32)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n +=
                pick(frame[static_cast<std::size_t>(y) * OffscreenTest::kWidth + static_cast<std::size_t>(x)])
                    ? 1
                    : 0;
    return n;
}

TEST_F(UiDrawTest, ImagesFillTheirRectanglesAndCyrillicTextDrawsGlyphs) {
    host().LoadSceneJson(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [90, 160]}}], "children": [
        {"name": "Bar", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 40]}},
          {"type": "Image", "fields": {"color": [0, 1, 0, 1]}}]},
        {"name": "Label", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 60]}},
          {"type": "Text", "fields": {"text": "Привет", "fontSize": 24, "color": [1, 1, 1, 1], "alignment": 4}}]}]}]})");
    host().Step(1);
    const std::vector<Color32> frame = Frame();
    // The bar is anchored to the bottom edge and is 40 high, so height 20 lies in its middle,
    // while height 60 is above it and shows the camera's black background.
    EXPECT_PRED2(Near, Pixel(45, 20), (Color32{0, 255, 0, 255}));
    EXPECT_PRED2(Near, Pixel(45, 60), (Color32{0, 0, 0, 255}));
    // Red tells the text apart from everything else in this scene: the bar is pure green and the
    // background black, so both have a red value of 0, while the glyphs are white.
    const int glyphs =
        CountPixels(frame, 0, kHeight - 60, kWidth, kHeight, [](Color32 p) { return p.r > 128; });
    EXPECT_GT(glyphs, 40);
    // The band between the bar and the label must hold no glyph pixels. It starts at row 41 and
    // stops short of row kHeight - 61, which leaves one row free beside each rectangle.
    EXPECT_EQ(CountPixels(frame, 0, 41, kWidth, kHeight - 61, [](Color32 p) { return p.r > 128; }), 0);
}

// Options with colours: the open list shows a swatch of each row's colour at the row's left, and the
// caption's swatch follows the value, also when code sets it quietly.
TEST_F(UiDrawTest, ADropDownShowsASwatchOfEachOptionsColour) {
    // The list's onValueChanged deactivates the object "Changed", so that object's active state
    // records whether the events have run. The swatch has no colour of its own in the scene, so
    // the red checked first has to come from the option at value 0.
    host().LoadSceneJson(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]},
      {"name": "Changed", "active": true},
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [90, 160]}}], "children": [
        {"name": "List", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 30]}},
          {"type": "Image", "fields": {"color": [0.2, 0.2, 0.2, 1]}},
          {"type": "Dropdown", "fields": {"options": ["one", "two"], "optionColors": [[1, 0, 0, 1], [0, 1, 0, 1]],
            "itemHeight": 30, "itemColor": [1, 1, 1, 1], "captionImage": {"ref": "Canvas/List/Swatch", "component": "Image"},
            "onValueChanged": [{"target": "Changed", "component": "GameObject", "call": "SetActive", "args": [false]}]}}],
         "children": [{"name": "Swatch", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [20, 0]}},
           {"type": "Image"}]}]}]}]})");
    auto& list = host().Get<Dropdown>("Canvas/List");
    EXPECT_EQ(host().Get<Image>("Canvas/List/Swatch").color, (Color{1, 0, 0, 1}));
    list.SetValueWithoutNotify(1);
    EXPECT_EQ(host().Get<Image>("Canvas/List/Swatch").color, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(host().Object("Changed").ActiveSelf()) << "a quiet change ran the list's events";
    list.Show();
    // The open list has to go through a frame before its rows can be read back as pixels.
    host().Step(1);
    const std::vector<Rect> rows = list.ItemRects();
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Color32 want = i == 0 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255};
        // The probe lies 10 + 0.35 x the row height from the row's left edge. With itemHeight 30
        // that is 10 + 10.5 = 20.5, and the cast then cuts the sum with the row's x down to a
        // whole pixel.
        EXPECT_PRED2(Near,
                     Pixel(static_cast<int>(rows[i].x + 10 + rows[i].height * 0.35f),
                           static_cast<int>(rows[i].Center().y)),
                     want)
            << "row " << i;
        // Four pixels in from the right end the row should show its plain white itemColor. Equal
        // channels rule out a tint, and a value above 200 rules out a dark grey.
        const Color32 plain =
            Pixel(static_cast<int>(rows[i].x + rows[i].width - 4), static_cast<int>(rows[i].Center().y));
        EXPECT_TRUE(plain.r == plain.g && plain.g == plain.b && plain.r > 200)
            << "row " << i << " is tinted at its end";
    }
    // The value is 1 by now, so this is a real change, and unlike the quiet one above it must run
    // the event that deactivates "Changed".
    list.SetValue(0);
    EXPECT_FALSE(host().Object("Changed").ActiveSelf());
}

TEST_F(UiDrawTest, AGuiLabelDrawsFromTheTopLeftCorner) {
    host().LoadSceneJson(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [1, 1, 1, 1]}}, {"type": "FrameLabel"}]}]})");
    host().Step(1);
    const std::vector<Color32> frame = Frame();
    // The label's colour has no red and the background is white, so a low red value marks text.
    const auto dark = [](Color32 p) { return p.r < 128; };
    EXPECT_GT(CountPixels(frame, 0, kHeight - 8, kWidth / 2, kHeight, dark), 5);
    // Everything below the top ten rows must stay free of text, which would fail if the label were
    // placed from the bottom edge.
    EXPECT_EQ(CountPixels(frame, 0, 0, kWidth, kHeight - 10, dark), 0);
}

// The video card covers the whole screen while it shows, immediate-mode labels included.
TEST_F(UiDrawTest, AVideoCardCoversTheGuiLabels) {
    VideoCatalogue videos = DefaultVideoCatalogue();
    videos.readyDelay = 0.0f;
    videos.placements = {{"video", 3.0f}};
    videos.cards.push_back(VideoCard{});
    videos.problem.clear();
    // The ad service is installed before the scene loads and before it is fetched from the
    // services below.
    InstallAds(host().host(), AdsMode::Ready, videos);
    host().LoadSceneJson(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}, {"type": "CornerLabel"}]}]})");
    auto& ads = host().services().Get<AdService>();
    ads.Initialize("1234567", false);
    host().Step(2);
    const auto bright = [](Color32 p) { return p.r > 128; };
    // Accepts whatever differs from the card's own colour, so a count of 0 means the card fills
    // the whole 40 x 20 corner.
    const auto notCard = [](Color32 p) { return !Near(p, Color32{245, 232, 214, 255}); };
    // Without this check the test could pass with no label there to be covered. The background is
    // still black here, so bright pixels belong to the label.
    ASSERT_GT(CountPixels(Frame(), 0, kHeight - 20, 40, kHeight, bright), 10) << "the label does not draw";
    ads.Show("video");
    host().Step(2);
    // The card must still be playing when the frame is read, or the count below would look at the
    // bare scene.
    ASSERT_NE(ads.Playing(), nullptr);
    EXPECT_EQ(CountPixels(Frame(), 0, kHeight - 20, 40, kHeight, notCard), 0)
        << "the label shows over the card";
}

TEST(GuiLabels, AHeadlessRunKeepsTheLabelsOfItsLastGuiPass) {
    TestHostOptions options;
    options.settings.height = 1920;
    TestHost host(RegisterProbes, options);
    InstallRendering(host.host(), RenderMode::Null);
    host.LoadSceneJson(R"({"objects": [{"name": "Overlay", "components": [{"type": "FrameLabel"}]}]})");
    // Two frames run the label's OnGUI more than once, yet one label is expected below: the list
    // holds the last pass and does not grow from frame to frame.
    host.Step(2);
    const auto& labels = host.services().Get<Gui>().Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(labels[0].style.fontSize, 38);
    EXPECT_EQ(labels[0].rect, (Rect{0, 0, 540, 38}));
    // FrameLabel sets just the size and the colour, so this is the alignment a GuiStyle starts
    // with.
    EXPECT_EQ(labels[0].style.alignment, TextAnchor::UpperLeft);
}

TEST(GuiLabels, OutsideTheGuiPassALabelDoesNothing) {
    TestHost host;
    InstallRendering(host.host(), RenderMode::Null);
    // No frame has been stepped, so no GUI pass is open when this call is made, and it must leave
    // the list empty.
    Gui::Label({0, 0, 10, 10}, "stray");
    EXPECT_TRUE(host.services().Get<Gui>().Labels().empty());
}

}  // namespace
}  // namespace engine::test
