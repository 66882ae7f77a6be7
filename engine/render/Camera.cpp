/*
 * Turns a camera's transform, field of view and near distance into rays, screen points and
 * matrices, and picks cameras from a scene. Rays and screen points are inverse mappings through
 * the same scale, the tangent of half the vertical field of view, widened by the aspect for x. The
 * selecting functions skip cameras that are not active and enabled; Drawing walks TopFirst, which
 * is InDrawOrder reversed, and takes the first camera whose mask holds the object's layer.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

Ray Camera::ScreenPointToRay(const Vec2& p, const Vec2& size) const {
    const float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    // Half the height of the view at distance 1: 60 degrees gives tan(30) = 0.577.
    const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
    // Pixels become -1..1 across the screen: x = 600 of 800 gives 0.5. A screen without size gives
    // the centre.
    const float nx = size.x > 0 ? 2.0f * p.x / size.x - 1.0f : 0.0f;
    const float ny = size.y > 0 ? 2.0f * p.y / size.y - 1.0f : 0.0f;
    const Vec3 local(nx * t * aspect, ny * t, 1.0f);
    const Transform& tr = transform();
    const Vec3 dir = glm::normalize(tr.Rotation() * local);
    // A slanted unit ray must go farther than nearClip to reach the near plane, so the distance is
    // divided by the cosine to the view axis: 60 degrees off it, 0.1 becomes 0.2.
    return {tr.Position() + dir * (nearClip / glm::dot(dir, tr.Forward())), dir};
}

Ray Camera::ScreenPointToRay(const Vec2& p) const {
    return ScreenPointToRay(p, services().settings.ScreenSize());
}

Ray Camera::PointerRay() const {
    const Vec3 p = services().input.PointerPosition();
    return ScreenPointToRay({p.x, p.y});
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& size) const {
    const Transform& tr = transform();
    const Vec3 local = glm::inverse(tr.Rotation()) * (world - tr.Position());
    const float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
    // A point level with the camera has no projection, and dividing by its z would blow up. A
    // point behind the camera still gets x and y, so callers must look for a negative z.
    if (std::abs(local.z) < 1e-9f) return {0, 0, 0};
    const float nx = local.x / (local.z * t * aspect), ny = local.y / (local.z * t);
    return {(nx + 1.0f) * 0.5f * size.x, (ny + 1.0f) * 0.5f * size.y, local.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(world, services().settings.ScreenSize());
}

// View space keeps the left-handed axes (+z forward); the projection flips z into GL's clip space.
Mat4 Camera::ViewMatrix() const {
    const Transform& tr = transform();
    // The scale is fixed at 1, so scaling the camera's object does not scale the picture.
    return glm::inverse(TRS(tr.Position(), tr.Rotation(), Vec3(1)));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    Mat4 flip(1.0f);
    flip[2][2] = -1.0f;
    return glm::perspective(fieldOfView * kDegToRad, aspect, nearClip, farClip) * flip;
}

Vec3 Camera::Right() const {
    return transform().Right();
}
Vec3 Camera::Up() const {
    return transform().Up();
}

Camera* Camera::Main(const Scene& scene) {
    Camera* fallback = nullptr;
    for (Camera* cam : scene.ComponentsOf<Camera>()) {
        if (!cam->IsActiveAndEnabled()) continue;
        if (cam->gameObject().CompareTag("MainCamera")) return cam;
        if (!fallback) fallback = cam;
    }
    return fallback;
}

bool Camera::Draws(int layer) const {
    // The range test comes first because shifting by 32 or more is undefined. Layer 5 is drawn
    // with a mask of 32: 32 >> 5 is 1, whose lowest bit is set.
    return layer >= 0 && layer < 32 &&
           (static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer) & 1u) != 0;
}

std::vector<Camera*> Camera::InDrawOrder(const Scene& scene) {
    std::vector<Camera*> out;
    for (Camera* cam : scene.ComponentsOf<Camera>())
        if (cam->IsActiveAndEnabled()) out.push_back(cam);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::vector<Camera*> Camera::TopFirst(const Scene& scene) {
    std::vector<Camera*> out = InDrawOrder(scene);
    // Reversing also turns round cameras of equal depth, which a descending sort would not: A and
    // B at 0 and C at 1 give C, B, A.
    std::reverse(out.begin(), out.end());
    return out;
}

Camera* Camera::Drawing(const GameObject& object) {
    for (Camera* cam : TopFirst(object.scene()))
        if (cam->Draws(object.Layer())) return cam;
    return nullptr;
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace engine
