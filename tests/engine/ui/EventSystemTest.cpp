// The user-interface event system on a headless host, with the pointer driven frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

// Records the pointer events its object receives, and the slider value each drag saw.
class Recorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<float> dragValues;
    int clicks = 0;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    void OnDrag(const PointerEventData&) override {
        events.push_back("drag");
        if (auto* s = GetComponent<Slider>()) dragValues.push_back(s->Value());
    }
    void Clicked() { ++clicks; }
    static void Describe(TypeBuilder<Recorder>& t) { t.Operation("Clicked", &Recorder::Clicked); }
};

// Feeds the pointer at the start of the next frame.
class PointerFeed : public HostSystem {
public:
    std::vector<std::function<void(Input&)>> next;
    void PollInput(Services& s) override {
        for (auto& f : next) f(s.input);
        next.clear();
    }
};

// A 540 x 960 canvas at scale 1: a slider across x 70..470 at y 460..500, a button at x 70..170,
// y 200..260, a drop-down at x 270..470, y 700..740 with three options, and a plain picture in the
// top-left corner.
constexpr const char* kScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Slider", "components": [
     {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}},
     {"type": "Image"},
     {"type": "Slider", "fields": {"fillRect": {"ref": "Canvas/Slider/Fill Area/Fill"},
                                   "handleRect": {"ref": "Canvas/Slider/Handle Area/Handle"}}},
     {"type": "Recorder"}],
   "children": [
     {"name": "Fill Area", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
      "children": [{"name": "Fill", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}}, {"type": "Image"}]}]},
     {"name": "Handle Area", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
      "children": [{"name": "Handle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [20, 0]}}, {"type": "Image"}]}]}]},
  {"name": "Button", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [-150, -250], "sizeDelta": [100, 60]}},
     {"type": "Image"},
     {"type": "Button", "fields": {"onClick": [{"target": "Canvas/Button", "component": "Recorder", "call": "Clicked"}]}},
     {"type": "Recorder"}],
   "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "OK"}}]}]},
  {"name": "List", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [100, 240], "sizeDelta": [200, 40]}},
     {"type": "Image"},
     {"type": "Dropdown", "fields": {"options": ["red", "green", "blue"], "captionText": {"ref": "Canvas/List/Caption"},
        "onValueChanged": [{"target": "Canvas/List", "component": "Recorder", "call": "Clicked"}]}},
     {"type": "Recorder"}],
   "children": [{"name": "Caption", "components": [{"type": "Text"}]}]},
  {"name": "Picture", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 100]}},
     {"type": "Image"}]}
]}]})";

class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest()
        : host_([](TypeRegistry& r) {
              RegisterUiTypes(r);
              auto b = r.Register<Recorder>("Recorder");
              Recorder::Describe(b);
          }) {
        InstallUi(host_.host());
        feed_ = static_cast<PointerFeed*>(&host_.host().AddSystem(std::make_unique<PointerFeed>()));
        host_.LoadSceneJson(kScene);
    }

    void Press(float x, float y) {
        Frame([=](Input& in) { in.PointerPress({x, y}); });
    }
    void Move(float x, float y) {
        Frame([=](Input& in) { in.PointerMove({x, y}); });
    }
    void Release() {
        Frame([](Input& in) { in.PointerRelease(); });
    }
    void Frame(std::function<void(Input&)> f) {
        feed_->next.push_back(std::move(f));
        host_.Step(1);
    }
    EventSystem& events() { return host_.services().Get<EventSystem>(); }
    Recorder& RecorderOf(const char* path) { return host_.Get<Recorder>(path); }

    TestHost host_;
    PointerFeed* feed_ = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(EventSystemTest, DraggingASliderMovesItsValueAndSendsDragEvents) {
    auto& slider = host_.Get<Slider>("Canvas/Slider");
    Press(170, 480);
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4);
    Move(175, 480);  // within the drag threshold: no drag yet
    Move(370, 480);
    Move(520, 480);  // past the end: the value stops at the maximum
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Release();
    auto& rec = RecorderOf("Canvas/Slider");
    // Leaving the slider's rectangle is an exit (sent before that frame's drag); the release is then
    // not over it, so there is no click.
    EXPECT_EQ(rec.events, (Events{"enter", "down", "drag", "exit", "drag", "up"}));
    // The slider takes each event before the other components of its object.
    EXPECT_EQ(rec.dragValues, (std::vector<float>{0.75f, 1.0f}));
    // The fill stretches to the value, the handle sits at it.
    EXPECT_FLOAT_EQ(host_.Get<RectTransform>("Canvas/Slider/Fill Area/Fill").anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(host_.Get<RectTransform>("Canvas/Slider/Handle Area/Handle").anchorMin.x, 1.0f);
}

TEST_F(EventSystemTest, ASliderKeepsItsRangeAndWholeNumbers) {
    auto& slider = host_.Get<Slider>("Canvas/Slider");
    slider.minValue = 10;
    slider.maxValue = 20;
    slider.wholeNumbers = true;
    Press(170, 480);
    EXPECT_FLOAT_EQ(slider.Value(), 13.0f);  // 12.5 rounds to even
    slider.SetValue(-5);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
}

TEST_F(EventSystemTest, AReleaseOverThePressedElementClicksIt) {
    Press(120, 230);
    Release();
    EXPECT_EQ(RecorderOf("Canvas/Button").events, (Events{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(RecorderOf("Canvas/Button").clicks, 1);
}

TEST_F(EventSystemTest, LeavingThePressedElementSendsExitAndNoClick) {
    Press(120, 230);
    Move(300, 100);
    Release();
    EXPECT_EQ(RecorderOf("Canvas/Button").events, (Events{"enter", "down", "exit", "drag", "up"}));
    EXPECT_EQ(RecorderOf("Canvas/Button").clicks, 0);
}

TEST_F(EventSystemTest, TheSelectedElementIsTheLastPressedSelectable) {
    EXPECT_EQ(events().CurrentSelected(), nullptr);
    Press(120, 230);
    Release();
    EXPECT_EQ(events().CurrentSelected(), &host_.Object("Canvas/Button"));
    Press(300, 480);
    EXPECT_EQ(events().CurrentSelected(), &host_.Object("Canvas/Slider"));
    Release();
    Press(20, 940);  // a picture that is not a selectable
    EXPECT_EQ(events().CurrentSelected(), nullptr);
    Release();
    Press(120, 230);
    Release();
    host_.Object("Canvas/Button").SetActive(false);
    EXPECT_EQ(events().CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, AnElementThatIsNotInteractableIsNeverSelected) {
    host_.Get<Slider>("Canvas/Slider").interactable = false;
    Press(300, 480);
    EXPECT_EQ(events().CurrentSelected(), nullptr);
    Release();
    EXPECT_EQ(RecorderOf("Canvas/Slider").events, (Events{"enter", "down", "up", "click", "exit"}))
        << "its object still hears the pointer";
}

TEST_F(EventSystemTest, APressOnALabelGoesToTheButtonAboveIt) {
    host_.Get<Text>("Canvas/Button/Label").raycastTarget = true;
    Press(120, 230);
    Release();
    EXPECT_EQ(RecorderOf("Canvas/Button").clicks, 1);
}

TEST_F(EventSystemTest, ADropDownOpensOnAClickAndChoosesTheRowPressed) {
    auto& list = host_.Get<Dropdown>("Canvas/List");
    EXPECT_EQ(host_.Get<Text>("Canvas/List/Caption").text, "red");
    Press(370, 720);
    Release();
    ASSERT_TRUE(list.IsShown());
    const std::vector<Rect> rows = list.ItemRects();
    ASSERT_EQ(rows.size(), 3u);
    Press(rows[2].Center().x, rows[2].Center().y);
    Release();
    EXPECT_FALSE(list.IsShown());
    EXPECT_EQ(list.Value(), 2);
    EXPECT_EQ(host_.Get<Text>("Canvas/List/Caption").text, "blue");
    EXPECT_EQ(RecorderOf("Canvas/List").clicks, 1);
}

TEST_F(EventSystemTest, APressOutsideAnOpenListOnlyClosesIt) {
    auto& list = host_.Get<Dropdown>("Canvas/List");
    list.Show();
    Press(120, 230);
    Release();
    EXPECT_FALSE(list.IsShown());
    EXPECT_EQ(list.Value(), 0);
    EXPECT_EQ(RecorderOf("Canvas/Button").clicks, 0);
}

TEST_F(EventSystemTest, TheCanvasScalesWithTheScreen) {
    host_.services().settings.width = 1080;
    host_.services().settings.height = 1920;
    Press(340, 960);  // the slider's first quarter, at twice the size: x 140..940
    EXPECT_NEAR(host_.Get<Slider>("Canvas/Slider").Value(), 0.25f, 1e-4);
}

// Presses that the user interface takes are marked for the world's own press handling: one that begins
// on a raycast graphic, or anywhere while a list is open, from its press to its release frame.
TEST_F(EventSystemTest, APressOnTheInterfaceIsMarkedUntilItsReleaseAndAnOpenListTakesEveryPress) {
    const Vec2 screen(540, 960), empty(270, 100), picture(50, 910);
    EXPECT_FALSE(events().Captures(host_.scene(), screen, empty));
    EXPECT_TRUE(events().Captures(host_.scene(), screen, picture));
    Press(picture.x, picture.y);
    EXPECT_TRUE(events().PressOnUi());
    Move(270, 100);
    EXPECT_TRUE(events().PressOnUi()) << "the press began on the picture";
    Release();
    EXPECT_TRUE(events().PressOnUi()) << "the release frame still belongs to that press";
    host_.Step(1);
    EXPECT_FALSE(events().PressOnUi());
    Press(empty.x, empty.y);
    EXPECT_FALSE(events().PressOnUi());
    Release();
    host_.Get<Dropdown>("Canvas/List").Show();
    EXPECT_TRUE(events().Captures(host_.scene(), screen, empty));
    Press(empty.x, empty.y);
    EXPECT_TRUE(events().PressOnUi()) << "the press only closed the open list";
    Release();
}

}  // namespace
}  // namespace engine::test
