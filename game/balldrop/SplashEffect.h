#pragma once
// The ball's landing burst: Splash(colour, position) makes an instance of `effect` there, unturned, and
// gives every particle burst on its direct children that start colour (the instance's root is not
// coloured). Removing the instance is the template's business.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class SplashEffect : public engine::Component {
public:
    std::shared_ptr<const engine::Prefab> effect;

    void Splash(const engine::Color& color, const engine::Vec3& position);
    static void Describe(engine::TypeBuilder<SplashEffect>& t);
};
