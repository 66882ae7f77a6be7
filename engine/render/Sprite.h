#pragma once
// A picture: a rectangle of a texture with a pivot and a pixel density. Loading a PNG as a Sprite
// shares its pixels with the Texture of the same path (the sidecar .png.json may set
// "pixelsPerUnit", default 100, and "pivot", default [0.5, 0.5]).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Texture.h"
#include "engine/render/Rect.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class Sprite {
public:
    // The whole texture.
    explicit Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
                    Vec2 pivot = {0.5f, 0.5f});

    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;               // pixels of the texture, lower-left origin
    Vec2 pivot{0.5f, 0.5f};  // fraction of the rect
    float pixelsPerUnit = 100.0f;

    // World size of the picture.
    Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // The rect as texture coordinates 0..1.
    Rect UvRect() const;
};

template <>
struct AssetTraits<Sprite> {
    static constexpr std::string_view kName = "Sprite";
    static void Describe(const Sprite& s, nlohmann::json& out);
};

}  // namespace engine
