#pragma once
// Directional lights. A light shines along its object's +z axis; the lit shader adds up the first
// kMaxLights enabled lights of the scene (in the scene's order) and the sum of their `ambient`s. Colours,
// intensities and ambients are linear light: a surface facing a light of colour x intensity 1 with no
// ambient shows its own colour exactly; 0.5 is half the light, which shows as about 0.73 of the colour's
// sRGB value, not 0.5. Without any enabled light the scene has a soft light from above and in front.
// A light that should follow the view (a key light on the viewer's side) is made a child of the camera.
#include <array>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Scene;

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 0.9f;
    Color ambient{0.13f, 0.13f, 0.13f, 1.0f};  // added from every direction, on top of the direct light

    static void Describe(TypeBuilder<Light>& t);
};

inline constexpr int kMaxLights = 4;

// What the lit shader uses: each light's direction of travel (unit) and colour x intensity (linear), and
// the summed ambient (linear). Slots past `count` are black.
struct LightSetup {
    struct Direct {
        Vec3 direction{0.0f, 0.0f, 1.0f};
        Vec3 color{0.0f};
    };
    std::array<Direct, kMaxLights> lights{};
    int count = 0;
    Vec3 ambient{0.0f};
};
// The scene's lights, or the soft default when none is enabled; lights past kMaxLights are left out.
LightSetup FindLight(const Scene& scene);

}  // namespace engine
