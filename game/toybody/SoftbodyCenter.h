#pragma once
// Ties the bones of a skinned toy together so the physics makes them bounce against each other. SetBones
// takes the direct children of `armature` as the bones: the first gets a character joint to each other
// bone, and every two of the others are tied by a spring joint on each (`spring`, `damper`). It adds
// joints on every call and removes none; bones without a rigid body are skipped.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class SoftbodyCenter : public engine::Component {
public:
    float spring = 200.0f;
    float damper = 0.5f;
    engine::Ref<engine::GameObject> armature;  // the bones' root

    void SetBones();
    static void Describe(engine::TypeBuilder<SoftbodyCenter>& t);

private:
    std::vector<engine::Ref<engine::GameObject>> _bones;
};
