#include "engine/render/gl/GlMeshes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine::gl {

// Position takes floats 0 to 2, normal 3 to 5 and uv 6 to 7, which must match the order in which
// Upload packs them.
static constexpr GLsizei kStride = 8 * sizeof(float);

static void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

static constexpr GLuint kFirstInstanceAttribute = 4;  // 4..7 model, 8 colour, 9 uv transform
static constexpr GLuint kInstanceAttributes = 6;

MeshCache::MeshCache() {
    glGenBuffers(1, &instances_);
}

MeshCache::~MeshCache() {
    for (auto& [key, e] : entries_) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vbo);
        glDeleteBuffers(1, &e.gpu.ibo);
    }
    glDeleteBuffers(1, &instances_);
}

void MeshCache::UploadInstances(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Room for at least one instance keeps the store from having size zero when the list is empty.
    // Growth doubles the need: with 96-byte instances, 10 of them need 960 bytes and reserve 1920,
    // so up to 20 fit before it grows again.
    const std::size_t bytes = std::max<std::size_t>(1, instances.size()) * sizeof(InstanceData);
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    // Passing null gives the buffer a new store, so draws still reading the previous one are not
    // overwritten.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                    instances.data());
}

// The start of the run is baked into the attribute pointers, so the draw call itself needs no base
// instance. With 96-byte instances, first = 3 puts the matrix columns at byte 288 and the colour
// at 288 + 64 = 352.
void MeshCache::UseInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const std::size_t base = first * sizeof(InstanceData);
    for (GLuint i = 0; i < kInstanceAttributes; ++i)
        Attribute(kFirstInstanceAttribute + i, 4, stride, base + i * sizeof(Vec4));
}

void MeshCache::Upload(const Mesh& m, GpuMesh& g) {
    const auto& v = m.Vertices();
    const auto& n = m.Normals();
    const auto& uv = m.Uvs();
    scratch_.resize(v.size() * 8);
    for (std::size_t i = 0; i < v.size(); ++i) {
        float* out = &scratch_[i * 8];
        // A mesh may have fewer normals or uvs than vertices; the missing ones become zero.
        const Vec3 normal = i < n.size() ? n[i] : Vec3(0);
        const Vec2 tc = i < uv.size() ? uv[i] : Vec2(0);
        const float values[8] = {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, tc.x, tc.y};
        std::copy(values, values + 8, out);
    }
    const auto bytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(float));
    const auto indexBytes = static_cast<GLsizeiptr>(m.Indices().size() * sizeof(std::uint32_t));
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    if (g.vertexCount == v.size())
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch_.data());
    else
        glBufferData(GL_ARRAY_BUFFER, bytes, scratch_.data(), GL_DYNAMIC_DRAW);
    // The element buffer binding belongs to the vertex array, so this writes to the right buffer
    // only while the mesh's own vertex array is bound, as Bind ensures. The version test forces a
    // real allocation on the first upload, even when the counts happen to match.
    if (g.indexCount != m.Indices().size() || g.vertexCount != v.size() || g.version == ~std::uint64_t{0})
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, m.Indices().data(), GL_STATIC_DRAW);
    else
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, m.Indices().data());
    g.vertexCount = v.size();
    g.indexCount = m.Indices().size();
    g.version = m.Version();
}

const GpuMesh& MeshCache::Bind(const std::shared_ptr<Mesh>& mesh) {
    Entry& e = entries_[mesh.get()];
    // Entries are keyed by address, and a new mesh can land where a dead one was. Comparing
    // ownership tells the two apart; resetting the version and counts then forces a full upload
    // into the GL objects already there.
    if (e.gpu.vao != 0 && (e.owner.owner_before(mesh) || mesh.owner_before(e.owner))) {
        e.gpu.version = ~std::uint64_t{0};
        e.gpu.vertexCount = e.gpu.indexCount = 0;
    }
    e.owner = mesh;
    GpuMesh& g = e.gpu;
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        Attribute(0, 3, kStride, 0);
        Attribute(1, 3, kStride, 3 * sizeof(float));
        Attribute(2, 2, kStride, 6 * sizeof(float));
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // Their pointers are left to UseInstances.
        for (GLuint i = 0; i < kInstanceAttributes; ++i)
            glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    } else {
        glBindVertexArray(g.vao);
    }
    if (g.version != mesh->Version()) Upload(*mesh, g);
    return g;
}

void MeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.gpu.vao);
            glDeleteBuffers(1, &it->second.gpu.vbo);
            glDeleteBuffers(1, &it->second.gpu.ibo);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

VertexStream::VertexStream() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
    Attribute(0, 3, stride, offsetof(ColorVertex, x));
    Attribute(2, 2, stride, offsetof(ColorVertex, u));
    Attribute(3, 4, stride, offsetof(ColorVertex, r));
    glVertexAttrib3f(1, 0, 0, 0);
}

VertexStream::~VertexStream() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &indices_);
}

void VertexStream::Upload(const std::vector<ColorVertex>& corners) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = corners.size() * sizeof(ColorVertex);
    // A fresh store each time, so the driver need not wait for the draws that read the last one.
    if (bytes > capacity_) capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners.data());
    // Indexed, a quad's two shared corners are shaded once: a software driver shades vertices on the
    // calling thread, four a quad instead of six.
    const std::size_t quads = corners.size() / 4;
    if (quads <= indexedQuads_) return;
    indexedQuads_ = quads * 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(indexedQuads_ * 6);
    for (std::uint32_t q = 0; q < indexedQuads_; ++q)
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void VertexStream::DrawQuads(std::size_t first, std::size_t count) const {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
}

}  // namespace engine::gl
