#pragma once
// A perspective camera: looks along its object's +z axis with +y up. Field of view is vertical, in
// degrees. Screen points are pixels with the origin at the lower-left corner and y up. The ray math
// needs no graphics context, so physics and input use it headless.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Scene;

// What a camera clears before it draws: the whole picture to its background colour, only the depth
// (drawing over the cameras before it), or nothing.
enum class CameraClear { Color, DepthOnly, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees, (0, 180)
    float nearClip = 0.1f;      // world units
    float farClip = 1000.0f;    // world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int depth = 0;  // cameras draw in ascending depth
    CameraClear clearFlags = CameraClear::Color;
    // The layers it draws and, for presses, sees: bit n is layer n; -1 (every bit) is every layer.
    // A second camera that draws the controls over the world takes their layer alone, and the world's
    // camera leaves that layer out, so each draws and is pressed through on its own.
    int cullingMask = -1;

    // Whether it draws objects of layer `layer` (0..31).
    bool Draws(int layer) const;

    // The ray from the near plane through a screen point, for a screen of `screenSize` pixels.
    Ray ScreenPointToRay(const Vec2& screenPoint, const Vec2& screenSize) const;
    // The same for the screen the host renders at (HostSettings::ScreenSize).
    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    // The ray through the primary pointer's position on the host's screen: what a press picks.
    Ray PointerRay() const;
    // The screen point (pixels, lower-left origin) of a world point; z is the distance along the view.
    Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
    // The same for the screen the host renders at.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;  // maps to GL clip space
    Vec3 Right() const;
    Vec3 Up() const;

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled camera.
    static Camera* Main(const Scene& scene);
    // The enabled cameras in the order they draw: ascending depth, scene order among equals.
    static std::vector<Camera*> InDrawOrder(const Scene& scene);
    // The same, top first: the camera drawn last leads, as its picture is the one a press lands on.
    static std::vector<Camera*> TopFirst(const Scene& scene);
    // The topmost enabled camera that draws `object`'s layer, or null when none does.
    static Camera* Drawing(const GameObject& object);

    static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace engine
