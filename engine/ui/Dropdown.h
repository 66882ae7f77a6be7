#pragma once
// A drop-down list: shows the current option in `captionText`; a click opens the list of `options`
// below it (above it when there is no room), and a press on an option chooses it and closes the list
// (a press anywhere else only closes it). A change of `value` runs `onValueChanged`. The list is drawn
// by the user-interface pass over everything else; its rows are itemHeight canvas units high.
// Options may carry colours (`optionColors`, by position): each row then shows a swatch of its colour
// before its text, and `captionImage` (optional) takes the current option's colour.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/ScreenDraw.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;
class Image;
class Text;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    std::vector<Color> optionColors;  // empty: rows without swatches
    Ref<Image> captionImage;
    EventList onValueChanged;
    float itemHeight = 40.0f;
    int itemFontSize = 20;
    Color itemColor{1, 1, 1, 1};
    Color itemTextColor{0.196f, 0.196f, 0.196f, 1};

    int Value() const { return value; }
    // Clamps to the options; runs onValueChanged when the value changes.
    void SetValue(int v);
    // The same without running onValueChanged: for code that keeps the list in step with a choice made
    // elsewhere.
    void SetValueWithoutNotify(int v);
    void Show();
    void Hide();
    bool IsShown() const { return shown_; }
    void RefreshShownValue();

    // The open list's rows, in screen pixels (empty when closed).
    std::vector<Rect> ItemRects() const;
    // The row under a screen point, or -1.
    int ItemAt(const Vec2& point) const;
    void DrawList(ScreenDraw& draw) const;

    void Awake() override;
    void OnDisable() override { Hide(); }
    void OnPointerClick(const PointerEventData& e) override;
    static void Describe(TypeBuilder<Dropdown>& t);

private:
    bool shown_ = false;
};

}  // namespace engine
