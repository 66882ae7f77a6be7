#pragma once
// Draws a sprite on a quad in its object's x-y plane, facing -z (toward a camera that looks along +z),
// sized by the sprite's pixels per unit and placed by its pivot. The picture is tinted by `color`
// (and by the first material's colour, if the renderer has one); it draws unlit with alpha blending.
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

template <class T>
class TypeBuilder;

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    bool LocalBounds(Vec3& min, Vec3& max) const override;
    // Corners of the quad in object space: lower-left, lower-right, upper-right, upper-left.
    bool LocalQuad(Vec3 (&corners)[4]) const;

    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

    static void Describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
