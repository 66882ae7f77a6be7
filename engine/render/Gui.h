#pragma once
// The immediate-mode GUI pass: after the scene and the user interface are drawn, and before the in-game
// notice and the video card (OverlayOrder), the host runs every component's OnGUI(), in which labels are
// drawn with
//   engine::Gui::Label(engine::Rect{0, 0, w, s}, text, style);
// GUI rects are pixels from the TOP-LEFT corner of the screen with y DOWN (the GUI convention), unlike
// the rest of the host. Outside the GUI pass, or in a host without rendering, Label does nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/ScreenDraw.h"
#include "engine/scene/Services.h"

namespace engine {

class Scene;

struct GuiStyle {
    int fontSize = 0;  // pixels; 0 is the default size, 14
    Color textColor = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

class Gui : public Service {
public:
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});

    struct LabelRecord {
        Rect rect;  // GUI coordinates, as given
        std::string text;
        GuiStyle style;
    };
    // The labels of the last GUI pass (tests and headless runs read them).
    const std::vector<LabelRecord>& Labels() const { return labels_; }

    // Host: runs the scene's OnGUI steps drawing into `draw` on a screen `screenHeight` pixels high.
    void RunPass(Scene& scene, ScreenDraw& draw, int screenHeight);

private:
    void Draw(const Rect& rect, std::string_view text, const GuiStyle& style);
    ScreenDraw* draw_ = nullptr;
    int height_ = 0;
    std::vector<LabelRecord> labels_;
};

}  // namespace engine
