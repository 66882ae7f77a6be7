#pragma once
// Two-dimensional drawing on the screen, for the user interface and the immediate-mode GUI. Rects are in
// pixels with the origin at the lower-left corner of the screen and y up. Draws show in call order (later
// on top). The null renderer's painter draws nothing.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/scene/Services.h"

namespace engine {

class Scene;

struct TextStyle {
    int fontSize = 14;  // pixels per line
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                  // break lines to the rect's width
    std::shared_ptr<const Font> font;  // null: the default font
};

class ScreenDraw {
public:
    virtual ~ScreenDraw() = default;
    // Fills `rect` with the part `uv` (texture coordinates 0..1) of `texture` tinted by `color`; without
    // a texture, with `color`.
    virtual void Quad(const Rect& rect, const Color& color, const std::shared_ptr<Texture>& texture = nullptr,
                      const Rect& uv = {0, 0, 1, 1}) = 0;
    // UTF-8 text inside `rect`, placed by the style's alignment. Text that does not fit overflows.
    virtual void Text(const Rect& rect, std::string_view utf8, const TextStyle& style) = 0;
};

class NullScreenDraw final : public ScreenDraw {
public:
    void Quad(const Rect&, const Color&, const std::shared_ptr<Texture>&, const Rect&) override {}
    void Text(const Rect&, std::string_view, const TextStyle&) override {}
};

// Where each screen-space pass stands among the others, drawn in ascending order: the user interface,
// then the immediate-mode labels, then the in-game notice, and the video card last, over everything.
namespace OverlayOrder {
constexpr int kUserInterface = 100;
constexpr int kGui = 500;
constexpr int kNotice = 900;
constexpr int kVideoCard = 1000;
}  // namespace OverlayOrder

// Screen-space passes drawn after every camera (the user interface), in ascending order. What they draw
// lies over every camera's picture, so it takes a press first: a pass's hit test says whether a press at
// a screen point (pixels, lower-left origin) lands on it, and presses on colliders ask Covers first.
class OverlayPasses : public Service {
public:
    using Pass = std::function<void(Scene&, ScreenDraw&)>;
    using HitTest = std::function<bool(const Scene&, const Vec2& point)>;
    void Add(int order, Pass pass);
    void Run(Scene& scene, ScreenDraw& draw) const;
    void AddHitTest(HitTest test);
    // Whether an overlay takes a press at `point`.
    bool Covers(const Scene& scene, const Vec2& point) const;

private:
    std::vector<std::pair<int, Pass>> passes_;
    std::vector<HitTest> hitTests_;
};

}  // namespace engine
