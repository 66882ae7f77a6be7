/*
 * Exposes the three rig references as described fields; PlayerSkin reads them when it dresses the
 * ball.
 */
#include "game/toybody/SkinModel.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"

void SkinModel::Describe(engine::TypeBuilder<SkinModel>& t) {
    t.Field("armature", &SkinModel::armature)
        .Field("centerBone", &SkinModel::centerBone)
        .Field("mesh", &SkinModel::mesh);
}
