#pragma once
// GPU copies of CPU meshes (interleaved position, normal, uv; 32-bit indices), refreshed when the mesh's
// version changes.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = ~std::uint64_t{0};
    std::size_t vertexCount = 0, indexCount = 0;
};

// What each drawn copy of a mesh gets: its model matrix, colour and texture-coordinate transform.
struct InstanceData {
    Mat4 model;
    Vec4 color;
    Vec4 uvTransform;  // scale xy, offset zw
};

class MeshCache {
public:
    MeshCache();
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh's GPU copy, uploaded first when it is new or has changed. Binds its vertex array.
    const GpuMesh& Bind(const std::shared_ptr<Mesh>& mesh);
    void Collect();

    // The instances of this frame's draws, uploaded at once; a draw then names where its run starts.
    void UploadInstances(const std::vector<InstanceData>& instances);
    // Points the bound mesh's instance attributes at instance `first` of the last upload.
    void UseInstances(std::size_t first);

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        GpuMesh gpu;
    };
    void Upload(const Mesh& m, GpuMesh& g);
    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<float> scratch_;
    GLuint instances_ = 0;
    std::size_t instanceCapacity_ = 0;
};

// Vertices with a colour each (user interface and particles), streamed every frame.
struct ColorVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

class VertexStream {
public:
    VertexStream();
    ~VertexStream();
    VertexStream(const VertexStream&) = delete;
    VertexStream& operator=(const VertexStream&) = delete;
    // Uploads quads, four corners each in turn around the quad, and binds the stream's vertex array.
    void Upload(const std::vector<ColorVertex>& corners);
    // Draws `count` of the uploaded quads from quad `first` on, as two triangles each.
    void DrawQuads(std::size_t first, std::size_t count) const;

private:
    GLuint vao_ = 0, vbo_ = 0, indices_ = 0;
    std::size_t capacity_ = 0, indexedQuads_ = 0;
};

}  // namespace engine::gl
