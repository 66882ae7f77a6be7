#pragma once
// Holds the mesh an object draws and collides with. The shared mesh may be shared with other objects;
// Mesh() makes this object's own copy on first access (later edits then touch only this object).
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
public:
    std::shared_ptr<engine::Mesh> sharedMesh;

    std::shared_ptr<engine::Mesh> Mesh();
    void SetSharedMesh(std::shared_ptr<engine::Mesh> m) {
        sharedMesh = std::move(m);
        ownCopy_ = false;
    }
    static void Describe(TypeBuilder<MeshFilter>& t);

private:
    bool ownCopy_ = false;
};

}  // namespace engine
