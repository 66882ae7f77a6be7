#pragma once
// Base of the visible user-interface elements (image, panel, text). `color` tints it; with
// raycastTarget it catches the pointer (the event system hits the topmost such element under it).
#include "engine/core/Color.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/Rect.h"
#include "engine/render/ScreenDraw.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Graphic : public Component, public ColorTarget {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    // Draws the element into `rect` (pixels); `scale` is pixels per canvas unit.
    virtual void Draw(ScreenDraw&, const Rect&, float) {}

    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

    static void Describe(TypeBuilder<Graphic>& t);
};

}  // namespace engine
