/*
 * Dresses the note as the ordered toy and lets the player turn it. Awake builds the order's model
 * apart from the live scene objects, takes its meshes and sets them, with the finished texture, on
 * the note's own parts. After that Update and OnMouseDrag share mPrevPos: each stores the pointer
 * position, and Turn uses the difference from it as the rotation.
 */
#include "game/camera/PhotoNote.h"

#include <stdexcept>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/CameraRig.h"
#include "game/common/Order.h"
#include "game/state/Settings.h"

namespace {

// Returns a reference to a part that has to be there. `what` only goes into the error message, so
// it can also say whose part is missing.
template <class T>
T& RequirePart(const engine::GameObject& o, const char* what) {
    T* c = o.GetComponent<T>();
    if (!c) throw std::runtime_error("'" + o.Name() + "' needs a " + what);
    return *c;
}

// The toy's meshes, read from a detached build of the template so that none of its steps run.
struct ToyShape {
    std::shared_ptr<engine::Mesh> look;
    std::shared_ptr<engine::Mesh> touch;
};

// The result shares ownership of the meshes, so it does not depend on how long the built objects
// live.
ToyShape ShapeOfFirstChild(engine::Scene& scene, const engine::Prefab& model) {
    engine::SceneBuilder builder(scene, model.file);
    auto made = builder.Build({&model.root}, nullptr);
    engine::Transform& root = made.front()->transform();
    if (root.ChildCount() == 0)
        throw std::runtime_error("the order's model '" + model.file + "' has no first child to show");
    engine::Transform* child = root.GetChild(0);
    const auto& filter =
        RequirePart<engine::MeshFilter>(child->gameObject(), "MeshFilter (order model's first child)");
    const auto& collider =
        RequirePart<engine::MeshCollider>(child->gameObject(), "MeshCollider (order model's first child)");
    // A collider without its own mesh uses the filter's, as it would on the live toy.
    return {filter.sharedMesh, collider.SharedMesh() ? collider.SharedMesh() : filter.sharedMesh};
}

}  // namespace

void PhotoNote::Awake() {
    CopyOrderLook();
}

void PhotoNote::CopyOrderLook() {
    const Order* order = Settings::Of(scene()).GetCurrentOrder();
    // Whatever spawns the note must therefore do so after the order is set; OrderNotepad::Refresh
    // makes the same test before it spawns.
    if (!order || !order->model)
        throw std::runtime_error("the photo note '" + gameObject().Name() +
                                 "' was created before an order with a model became current");
    const ToyShape shape = ShapeOfFirstChild(scene(), *order->model);
    RequirePart<engine::MeshFilter>(gameObject(), "MeshFilter").SetSharedMesh(shape.look);
    RequirePart<engine::MeshCollider>(gameObject(), "MeshCollider").SetSharedMesh(shape.touch);
    // This is the note's own material copy, so the order's texture does not appear on other
    // objects that use the same material.
    std::shared_ptr<engine::Material> own =
        RequirePart<engine::Renderer>(gameObject(), "Renderer").material();
    if (!own)
        throw std::runtime_error("the photo note '" + gameObject().Name() +
                                 "' needs a material to show the order's texture");
    own->SetMainTexture(order->fullTexture);
}

void PhotoNote::Update() {
    // Keeps the position fresh while nothing is dragged, so a new drag does not jump from where
    // the last one ended. A drag event has to come before this in a frame; after it, the
    // difference would be zero.
    mPrevPos = services().input.PointerPosition();
}

void PhotoNote::OnMouseDrag() {
    if (services().input.PointerHeld()) Turn();
    // Stored even when the pointer is not held, so a second drag event at the same position turns
    // nothing further.
    mPrevPos = services().input.PointerPosition();
}

void PhotoNote::Turn() {
    mPosDelta = services().input.PointerPosition() - mPrevPos;
    if (!toRotate) return;
    engine::Transform& t = toRotate->transform();
    // The camera the player sees the note through: the one that draws it (a second camera may draw the
    // controls), else the main one.
    const engine::Camera* drawing = engine::Camera::Drawing(gameObject());
    const engine::Camera& cam = drawing ? *drawing : game::MainCamera(scene());
    t.Rotate({0.0f, -1.0f, 0.0f}, mPosDelta.x, engine::Space::Self);
    // The movement is projected on the camera's up vector. For a level camera a movement of (3, 8,
    // 0) turns 8 degrees here, while the 3 went into the turn above; for a camera pitched by 60
    // degrees the projection is 4.
    t.Rotate(cam.Right(), glm::dot(mPosDelta, cam.Up()), engine::Space::World);
}

void PhotoNote::Describe(engine::TypeBuilder<PhotoNote>& t) {
    t.Field("toRotate", &PhotoNote::toRotate);
}
