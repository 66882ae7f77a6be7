#pragma once
// The root of a skin model: its bone root (whose direct children are the bones, each with a rigid
// body), the bone held to the ball, and the visible mesh.
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace engine

class SkinModel : public engine::Component {
public:
    engine::Ref<engine::GameObject> armature;
    engine::Ref<engine::RigidBody> centerBone;
    engine::Ref<engine::MeshRenderer> mesh;

    static void Describe(engine::TypeBuilder<SkinModel>& t);
};
