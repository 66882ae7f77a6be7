/*
 * Copies the shared mesh on first access; ownCopy_ makes later calls return that copy, and null
 * stays null.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

std::shared_ptr<engine::Mesh> MeshFilter::Mesh() {
    if (!ownCopy_ && sharedMesh) {
        sharedMesh = std::make_shared<engine::Mesh>(*sharedMesh);
        ownCopy_ = true;
    }
    return sharedMesh;
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::sharedMesh); }

}  // namespace engine
