/*
 * Reduces a scene's lights to one LightSetup, whose defaults stand when no light is active and
 * enabled.
 */
#include "engine/render/Light.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
}

LightSetup FindLight(const Scene& scene) {
    LightSetup setup;
    // The default's squared length is 0.09 + 0.64 + 0.2704 = 1.0004, so it needs scaling to unit
    // length.
    setup.direction = glm::normalize(setup.direction);
    for (Light* light : scene.ComponentsOf<Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        setup.direction = light->transform().Forward();
        setup.color = {light->color.r * light->intensity, light->color.g * light->intensity,
                       light->color.b * light->intensity, 1.0f};
        setup.ambient = light->ambient;
        break;
    }
    return setup;
}

}  // namespace engine
