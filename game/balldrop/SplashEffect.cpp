#include "game/balldrop/SplashEffect.h"

#include "engine/render/ParticleBurst.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

void SplashEffect::Splash(const engine::Color& color, const engine::Vec3& position) {
    if (!effect) return;
    engine::GameObject& made = scene().Instantiate(*effect, position, engine::EulerToQuat({0, 0, 0}));
    for (engine::Transform* child : made.transform().Children())
        if (auto* burst = child->gameObject().GetComponent<engine::ParticleBurst>())
            burst->startColor = color;
}

void SplashEffect::Describe(engine::TypeBuilder<SplashEffect>& t) {
    t.Field("effect", &SplashEffect::effect);
}
