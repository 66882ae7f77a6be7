#pragma once
// Draws the mesh of the MeshFilter on the same object with the renderer's materials: submesh i with
// material i (the last material serves any further submeshes).
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
class TypeBuilder;

class MeshRenderer : public Renderer {
public:
    bool LocalBounds(Vec3& min, Vec3& max) const override;
    static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
