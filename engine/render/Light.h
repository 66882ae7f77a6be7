#pragma once
// The directional light of a scene: it shines along its object's +z axis. The lit shader uses the first
// enabled light it finds, plus `ambient`; without a light it uses a soft light from above and in front.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Scene;

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};

    static void Describe(TypeBuilder<Light>& t);
};

// What the lit shader uses: the light's direction of travel (unit), its colour x intensity and ambient.
struct LightSetup {
    Vec3 direction{0.3f, -0.8f, 0.52f};
    Color color{0.75f, 0.75f, 0.75f, 1.0f};
    Color ambient{0.45f, 0.45f, 0.45f, 1.0f};
};
LightSetup FindLight(const Scene& scene);

}  // namespace engine
