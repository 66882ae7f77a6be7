#pragma once
// A customer's order: the finished toy's picture, the most it pays, the bare toy template, the target and
// unpainted textures, and the toy's index in the toy catalogue. All fields come with the scene data; an
// order catalogue keeps the order of toy k at position k.
#include <memory>

#include "engine/core/Texture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TypeRegistry.h"

class Order : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> sprite;  // picture of the finished toy
    int price = 0;                            // coins
    std::shared_ptr<const engine::Prefab> model;
    std::shared_ptr<engine::Texture> fullTexture;
    std::shared_ptr<engine::Texture> emptyTexture;
    int toyIndex = 0;

    static void Describe(engine::TypeBuilder<Order>& t) {
        t.Field("sprite", &Order::sprite)
            .Field("price", &Order::price)
            .Field("model", &Order::model)
            .Field("fullTexture", &Order::fullTexture)
            .Field("emptyTexture", &Order::emptyTexture)
            .Field("toyIndex", &Order::toyIndex);
    }
};
