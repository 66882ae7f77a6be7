/*
 * Keeps the chosen index, its caption and the open list in step. Show and Hide report to the
 * EventSystem, which tracks one open list and sends the next press to ItemAt, Hide and SetValue.
 * ItemRects works out the rows for both hit testing and drawing, so what is pressed matches what
 * is seen.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void Dropdown::SetValue(int v) {
    const int was = value;
    SetValueWithoutNotify(v);
    // Compared after clamping: with three options and value 2, SetValue(9) clamps to 2 and runs no
    // event.
    if (value != was) onValueChanged.Invoke();
}

void Dropdown::SetValueWithoutNotify(int v) {
    // Empty options are handled apart because std::clamp needs a low bound no greater than the
    // high one, which would be -1.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // An unchanged index leaves the caption alone, so code that edits the options themselves must
    // call RefreshShownValue.
    if (v == value) return;
    value = v;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool valid = value >= 0 && value < static_cast<int>(options.size());
    if (captionText) captionText->text = valid ? options[static_cast<std::size_t>(value)] : std::string();
    if (captionImage && value >= 0 && value < static_cast<int>(optionColors.size()))
        captionImage->color = optionColors[static_cast<std::size_t>(value)];
}

void Dropdown::Awake() {
    RefreshShownValue();
}

void Dropdown::Show() {
    if (!IsInteractable() || options.empty()) return;
    shown_ = true;
    if (auto* events = services().Find<EventSystem>()) events->SetOpenDropdown(this);
}

void Dropdown::Hide() {
    // OnDisable calls this on closed lists too; without the return, that would unregister another
    // dropdown's open list.
    if (!shown_) return;
    // Cleared first so that SetOpenDropdown finds this list closed and does not call Hide again.
    shown_ = false;
    if (auto* events = services().Find<EventSystem>()) events->SetOpenDropdown(nullptr);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (shown_)
        Hide();
    else
        Show();
}

std::vector<Rect> Dropdown::ItemRects() const {
    std::vector<Rect> rows;
    Rect box;
    float scale = 1.0f;
    const Vec2 screen = services().settings.ScreenSize();
    if (!shown_ || !ScreenRectOf(gameObject(), screen, box, &scale)) return rows;
    const float h = itemHeight * scale;
    const float total = h * static_cast<float>(options.size());
    // y grows upwards. The list opens above only if it does not fit below and does fit above: with
    // box.y 100, height 40, three rows of 40 and a 960 screen, 100 - 120 is negative and 260 fits,
    // so the rows start at y 220, 180 and 140. The first option is on top either way.
    const bool below = box.y - total >= 0.0f || box.y + box.height + total > screen.y;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const float step = h * static_cast<float>(i + 1);
        const float y = below ? box.y - step : box.y + box.height + total - step;
        rows.push_back({box.x, y, box.width, h});
    }
    return rows;
}

int Dropdown::ItemAt(const Vec2& point) const {
    const std::vector<Rect> rows = ItemRects();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Contains(point)) return static_cast<int>(i);
    return -1;
}

void Dropdown::DrawList(ScreenDraw& draw) const {
    const std::vector<Rect> rows = ItemRects();
    float scale = 1.0f;
    Rect box;
    // Fetched again for the scale; when this fails, ItemRects has returned no rows and the loop
    // does not run.
    ScreenRectOf(gameObject(), services().settings.ScreenSize(), box, &scale);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool current = static_cast<int>(i) == value;
        const Color shade =
            current ? Color{itemColor.r * 0.85f, itemColor.g * 0.85f, itemColor.b * 0.85f, itemColor.a}
                    : itemColor;
        draw.Quad(rows[i], shade);
        TextStyle style;
        style.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(itemFontSize) * scale)));
        style.color = itemTextColor;
        style.alignment = TextAnchor::MiddleLeft;
        style.wrap = false;
        float textLeft = rows[i].x + 10.0f * scale;
        if (i < optionColors.size()) {
            // The swatch is centred in the row: a height of 40 gives a side of 28 with 6 above and
            // below.
            const float side = rows[i].height * 0.7f;
            draw.Quad({textLeft, rows[i].y + (rows[i].height - side) * 0.5f, side, side}, optionColors[i]);
            textLeft += side + 8.0f * scale;
        }
        const Rect inset{textLeft, rows[i].y, rows[i].x + rows[i].width - 10.0f * scale - textLeft,
                         rows[i].height};
        draw.Text(inset, options[i], style);
    }
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
    // Loading writes value directly, without clamping or an event; Awake then brings the caption
    // in line.
    t.Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("captionText", &Dropdown::captionText)
        .Field("optionColors", &Dropdown::optionColors)
        .Field("captionImage", &Dropdown::captionImage)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("itemColor", &Dropdown::itemColor)
        .Field("itemTextColor", &Dropdown::itemTextColor)
        .Operation("SetValue", &Dropdown::SetValue)
        .Operation("Show", &Dropdown::Show)
        .Operation("Hide", &Dropdown::Hide);
}

}  // namespace engine
