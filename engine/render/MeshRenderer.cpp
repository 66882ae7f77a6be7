/*
 * Takes its bounds from the MeshFilter on the same object, and reports none, leaving min and max
 * untouched, when filter, mesh or vertices are missing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

bool MeshRenderer::LocalBounds(Vec3& min, Vec3& max) const {
    const auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->Vertices().empty()) return false;
    filter->sharedMesh->Bounds(min, max);
    return true;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>();
}

}  // namespace engine
