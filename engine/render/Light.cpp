#include "engine/render/Light.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
}

static Vec3 Rgb(const Color& c, float scale = 1.0f) {
    return Vec3(c.r, c.g, c.b) * scale;
}

LightSetup FindLight(const Scene& scene) {
    LightSetup setup;
    for (Light* light : scene.ComponentsOf<Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        if (setup.count == kMaxLights) break;
        setup.lights[static_cast<std::size_t>(setup.count++)] = {light->transform().Forward(),
                                                                 Rgb(light->color, light->intensity)};
        setup.ambient += Rgb(light->ambient);
    }
    if (setup.count > 0) return setup;
    // From above, a little to the right and in front of a camera looking along +z.
    setup.lights[0] = {glm::normalize(Vec3(0.3f, -0.8f, 0.52f)), Vec3(0.8f)};
    setup.count = 1;
    setup.ambient = Vec3(0.17f);
    return setup;
}

}  // namespace engine
