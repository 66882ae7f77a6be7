/*
 * Forwards static label calls to the current services' Gui, which accepts them only while RunPass
 * has draw_ set. Each accepted label is recorded and drawn at once.
 */
#include "engine/render/Gui.h"

#include "engine/scene/Scene.h"

namespace engine {

static constexpr int kDefaultFontSize = 14;

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!Services::HasCurrent()) return;
    if (Gui* gui = Services::Current().Find<Gui>()) gui->Draw(rect, text, style);
}

void Gui::Draw(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!draw_) return;
    labels_.push_back({rect, std::string(text), style});
    TextStyle t;
    t.fontSize = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
    t.color = style.textColor;
    t.alignment = style.alignment;
    t.wrap = style.wordWrap;
    // Flips y: on a screen 600 high, y 10 and height 20 give 600 - 10 - 20 = 570.
    const Rect screen{rect.x, static_cast<float>(height_) - rect.y - rect.height, rect.width, rect.height};
    draw_->Text(screen, text, t);
}

void Gui::RunPass(Scene& scene, ScreenDraw& draw, int screenHeight) {
    labels_.clear();
    draw_ = &draw;
    height_ = screenHeight;
    scene.OnGui();
    draw_ = nullptr;
}

}  // namespace engine
