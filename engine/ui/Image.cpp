/*
 * Draws an image as a single quad, textured when it has a sprite and plain otherwise. The area is
 * first fitted to the sprite's shape and only then cut for a filled image, so the fill runs along
 * the visible picture and not along the empty margins.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/TypeRegistry.h"

namespace engine {

// Shrinks one side and centres the result: 200x100 with aspect 1 becomes 100x100, moved right by
// 50. A non-positive aspect or height returns the rectangle unchanged, which avoids a division by
// zero.
static Rect FitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Cuts `fraction` of a rectangle along one axis, keeping the `fromEnd` side or the start side.
static Rect Cut(Rect r, bool vertical, bool fromEnd, float fraction) {
    float& pos = vertical ? r.y : r.x;
    float& size = vertical ? r.height : r.width;
    const float kept = size * fraction;
    // Needs the full size, so it runs before size is overwritten: position 0, size 100 and
    // fraction 0.25 from the end give position 75, size 25.
    if (fromEnd) pos += size - kept;
    size = kept;
    return r;
}

void Image::Draw(ScreenDraw& draw, const Rect& rect, float) {
    Rect area = rect;
    Rect uv{0, 0, 1, 1};
    if (sprite) {
        uv = sprite->UvRect();
        if (preserveAspect && sprite->rect.height > 0)
            area = FitAspect(area, sprite->rect.width / sprite->rect.height);
    }
    if (type == ImageType::Filled) {
        const float f = Clamp01(fillAmount);
        const bool vertical = fillMethod == FillMethod::Vertical;
        area = Cut(area, vertical, fillOrigin == 1, f);
        // The texture rectangle gets the same cut as the area, so the picture is cropped instead
        // of squeezed.
        uv = Cut(uv, vertical, fillOrigin == 1, f);
    }
    draw.Quad(area, color, sprite ? sprite->texture : nullptr, uv);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Panel::Describe(TypeBuilder<Panel>& t) {
    t.Base<Image>();
}

}  // namespace engine
