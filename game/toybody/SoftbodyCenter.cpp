/*
 * Builds the joint network of a toy's rig. The armature has to be set before SetBones is called,
 * as PlayerSkin does, and the order of its children matters because the first one becomes the hub.
 */
#include "game/toybody/SoftbodyCenter.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/TypeRegistry.h"

void SoftbodyCenter::SetBones() {
    _bones.clear();
    if (!armature) return;
    for (engine::Transform* child : armature->transform().Children())
        _bones.emplace_back(&child->gameObject());
    const std::size_t n = _bones.size();
    // With four bones, bone 0 gets three character joints, to 1, 2 and 3. Bones 1 to 3 each get
    // two springs, six in all, so each pair is tied from both sides. Since j starts at 1, no joint
    // points back at bone 0.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 1; j < n; ++j) {
            if (j == i || !_bones[i] || !_bones[j]) continue;
            auto* other = _bones[j]->GetComponent<engine::RigidBody>();
            if (!other) continue;
            if (i == 0) {
                _bones[i]->AddComponent<engine::CharacterJoint>().SetConnectedBody(other);
            } else {
                auto& joint = _bones[i]->AddComponent<engine::SpringJoint>();
                joint.spring = spring;
                joint.damper = damper;
                joint.SetConnectedBody(other);
            }
        }
}

void SoftbodyCenter::Describe(engine::TypeBuilder<SoftbodyCenter>& t) {
    t.Field("spring", &SoftbodyCenter::spring)
        .Field("damper", &SoftbodyCenter::damper)
        .Field("armature", &SoftbodyCenter::armature)
        .Operation("SetBones", &SoftbodyCenter::SetBones);
}
