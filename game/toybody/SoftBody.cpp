/*
 * Gives the object a private copy of its mesh and deforms that copy on every physics step. Start
 * must succeed first: it clones the mesh and seeds one spring per vertex, and FixedUpdate then
 * steps the springs and puts the result into the clone.
 */
#include "game/toybody/SoftBody.h"

#include <stdexcept>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/TypeRegistry.h"

void SoftBody::Start() {
    // Written as a negation so that NaN is refused too, which mass <= 0 would let through.
    if (!(mass > 0.0f))
        throw std::runtime_error("SoftBody on '" + gameObject().Path() + "': mass must be above 0");
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh)
        throw std::runtime_error("SoftBody on '" + gameObject().Path() + "' needs a MeshFilter with a mesh");
    _originalMesh = filter->sharedMesh;
    _meshClone = std::make_shared<engine::Mesh>(*_originalMesh);
    filter->SetSharedMesh(_meshClone);
    softbodyVertices.Reset(_originalMesh->Vertices(), transform().LocalToWorld());
}

// Each shown vertex starts from its rest value, so `intensity` blends without accumulating. The two
// matrices are the ones TransformPoint and InverseTransformPoint would build for every vertex.
void SoftBody::FixedUpdate() {
    // The clone is still null if Start threw, so a refused body does nothing here.
    if (!_meshClone) return;
    const engine::Mat4 toWorld = transform().LocalToWorld();
    softbodyVertices.Step(toWorld, glm::inverse(toWorld), SpringStep(mass, stiffness, damping),
                          engine::Clamp01(intensity), meshVertices);
    // The swap hands back the clone's old vertices, and the next Step overwrites them in full, so
    // two buffers alternate instead of being allocated anew.
    _meshClone->SwapVertices(meshVertices);
}

std::vector<SoftbodyVertex> SoftBody::Vertices() const {
    std::vector<SoftbodyVertex> out;
    out.reserve(softbodyVertices.Size());
    for (std::size_t i = 0; i < softbodyVertices.Size(); ++i) out.push_back(softbodyVertices.At(i));
    return out;
}

void SoftBody::Describe(engine::TypeBuilder<SoftBody>& t) {
    t.Field("intensity", &SoftBody::intensity)
        .Field("mass", &SoftBody::mass)
        .Field("stiffness", &SoftBody::stiffness)
        .Field("damping", &SoftBody::damping);
}
