#pragma once
// A close-up of the ordered toy: on creation the note takes the look and the touch shape of the current
// order's model (the mesh of the template's first child and of that child's mesh collider) and wears
// the order's finished texture on its own material copy. Dragging it (from a press on its collider until
// the release, also off the collider) turns `toRotate`: one degree per pixel, horizontal movement about
// its own vertical axis, vertical movement about the right axis of the camera that draws the note (the
// main camera when no other one draws its layer); no limit, no inertia.
// The first drag frame turns by the movement since the previous frame, not since the press.
// Creation throws std::runtime_error when there is no current order, its model has no first child, or
// the note lacks its MeshFilter, MeshCollider or Renderer.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PhotoNote : public engine::Component {
public:
    engine::Ref<engine::GameObject> toRotate;

    void Awake() override;
    void Update() override;
    void OnMouseDrag() override;
    static void Describe(engine::TypeBuilder<PhotoNote>& t);

private:
    void CopyOrderLook();
    void Turn();

    engine::Vec3 mPrevPos{0, 0, 0};
    engine::Vec3 mPosDelta{0, 0, 0};
};
