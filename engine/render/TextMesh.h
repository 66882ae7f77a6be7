#pragma once
// A world-space text label: UTF-8 text drawn on a quad in its object's x-y plane, readable from a camera
// that looks along +z. `characterSize` is the world height of one line; `fontSize` is the pixel height
// at which the glyphs are rasterised (sharpness only). `anchor` says which point of the text block sits
// at the object's position; `alignment` lines up the lines of a multi-line text (0 left, 1 centre,
// 2 right). Disabling the component hides the label.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component, public ColorTarget {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.1f;  // world units per line
    int fontSize = 48;           // pixels per line when rasterised, 4..512
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    std::shared_ptr<Font> font;  // null: the default font

    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

    static void Describe(TypeBuilder<TextMesh>& t);
};

}  // namespace engine
