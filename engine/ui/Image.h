#pragma once
// A picture (or a plain colour when it has no sprite) filling its rectangle. Filled images show only
// `fillAmount` (0..1) of the picture, cut horizontally or vertically from the origin side (0: left or
// bottom, 1: right or top). preserveAspect keeps the sprite's shape, centred in the rectangle.
// Panel is an image with a translucent white default colour, as a backdrop for other elements.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    void Draw(ScreenDraw& draw, const Rect& rect, float scale) override;
    static void Describe(TypeBuilder<Image>& t);
};

class Panel : public Image {
public:
    Panel() { color = {1.0f, 1.0f, 1.0f, 0.392f}; }
    static void Describe(TypeBuilder<Panel>& t);
};

}  // namespace engine
