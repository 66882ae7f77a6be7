#include "game/toybody/SoftBody.h"

#include <stdexcept>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/TypeRegistry.h"

void SoftBody::Start() {
    if (!(mass > 0.0f))
        throw std::runtime_error("SoftBody on '" + gameObject().Path() + "': mass must be above 0");
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh)
        throw std::runtime_error("SoftBody on '" + gameObject().Path() + "' needs a MeshFilter with a mesh");
    _originalMesh = filter->sharedMesh;
    _meshClone = std::make_shared<engine::Mesh>(*_originalMesh);
    filter->SetSharedMesh(_meshClone);
    const auto& rest = _originalMesh->Vertices();
    softbodyVertices.clear();
    softbodyVertices.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i)
        softbodyVertices.emplace_back(static_cast<int>(i), transform().TransformPoint(rest[i]));
}

void SoftBody::FixedUpdate() {
    if (!_meshClone) return;
    meshVertices = _originalMesh->Vertices();  // the rest shape, afresh each step
    const engine::Transform& t = transform();
    for (SoftbodyVertex& v : softbodyVertices) {
        engine::Vec3& shown = meshVertices[static_cast<std::size_t>(v.id)];
        v.Shake(t.TransformPoint(shown), mass, stiffness, damping);
        shown = glm::mix(shown, t.InverseTransformPoint(v.position), engine::Clamp01(intensity));
    }
    _meshClone->SetVertices(std::move(meshVertices));
}

void SoftBody::Describe(engine::TypeBuilder<SoftBody>& t) {
    t.Field("intensity", &SoftBody::intensity)
        .Field("mass", &SoftBody::mass)
        .Field("stiffness", &SoftBody::stiffness)
        .Field("damping", &SoftBody::damping);
}
