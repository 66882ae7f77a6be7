#include "engine/physics/MeshShape.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/BulletMath.h"
#include "engine/render/Mesh.h"

namespace engine {

static constexpr btScalar kSkin = 0.01f;  // world units

MeshShape::~MeshShape() = default;

Vec3 MeshShape::Vertex(std::uint32_t i) const {
    const float* p = &positions_[static_cast<std::size_t>(i) * 3];
    return {p[0], p[1], p[2]};
}

std::shared_ptr<MeshShape> MeshShape::Build(const Mesh& mesh) {
    if (mesh.TriangleCount() == 0) return nullptr;
    std::shared_ptr<MeshShape> s(new MeshShape());
    s->name_ = mesh.Name();
    s->positions_.reserve(mesh.Vertices().size() * 3);
    for (const Vec3& v : mesh.Vertices()) s->positions_.insert(s->positions_.end(), {v.x, v.y, v.z});
    s->indices_.assign(mesh.Indices().begin(), mesh.Indices().end());
    s->uvs_ = mesh.Uvs();
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(s->TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->indices_.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(s->VertexCount());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(s->positions_.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    s->arrays_ = std::make_unique<btTriangleIndexVertexArray>();
    s->arrays_->addIndexedMesh(part, PHY_INTEGER);
    s->tree_ = std::make_unique<btBvhTriangleMeshShape>(s->arrays_.get(), true, true);
    // A thin skin: flat meshes get bounds with some thickness (a ray along a bounding plane of the mesh
    // is otherwise lost by the broadphase), and contacts against the triangles are steadier.
    s->tree_->setMargin(kSkin);
    const btQuantizedBvh& bvh = *s->tree_->getOptimizedBvh();
    // The tree's quantization, read back over its whole range so that rounding does not show.
    constexpr unsigned short kFar = 65534;
    const unsigned short zero[3] = {0, 0, 0}, far[3] = {kFar, kFar, kFar};
    s->treeMin_ = FromBt(bvh.unQuantize(zero));
    s->treeScale_ = static_cast<float>(kFar) / (FromBt(bvh.unQuantize(far)) - s->treeMin_);
    return s;
}

namespace {

// Barycentric slack at the triangles' edges, so that a ray along a shared edge finds one of them.
constexpr float kEdgeSlack = 1e-5f;

struct RayInBoxes {
    Vec3 origin, inverse;  // in the tree's quantized units
    unsigned short lo[3], hi[3];  // the quantized box around the ray's segment
};

unsigned short Quantized(float v) { return static_cast<unsigned short>(std::clamp(v, 0.0f, 65535.0f)); }

// Where the ray enters a node's box, or a negative number when it misses the box within maxT. The box
// test against the segment's own box comes first: it is cheap and turns away most nodes of a short ray.
float Enter(const btQuantizedBvhNode& node, const RayInBoxes& ray, float maxT) {
    for (int i = 0; i < 3; ++i)
        if (node.m_quantizedAabbMin[i] > ray.hi[i] || node.m_quantizedAabbMax[i] < ray.lo[i]) return -1.0f;
    float enter = 0.0f, exit = maxT;
    for (int i = 0; i < 3; ++i) {
        float t0 = (static_cast<float>(node.m_quantizedAabbMin[i]) - ray.origin[i]) * ray.inverse[i];
        float t1 = (static_cast<float>(node.m_quantizedAabbMax[i]) - ray.origin[i]) * ray.inverse[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    return enter <= exit ? enter : -1.0f;
}

}  // namespace

bool MeshShape::HitsTriangle(std::uint32_t t, const Vec3& o, const Vec3& d, float maxT, float& distance) const {
    const Vec3 a = Vertex(Corner(t, 0)), e1 = Vertex(Corner(t, 1)) - a, e2 = Vertex(Corner(t, 2)) - a;
    const Vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (det == 0.0f) return false;
    const float inv = 1.0f / det;
    const Vec3 s = o - a;
    const float u = glm::dot(s, p) * inv;
    if (u < -kEdgeSlack || u > 1.0f + kEdgeSlack) return false;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < -kEdgeSlack || u + v > 1.0f + kEdgeSlack) return false;
    distance = glm::dot(e2, q) * inv;
    return distance >= 0.0f && distance <= maxT;
}

bool MeshShape::Raycast(const Vec3& origin, const Vec3& direction, float maxT, Hit& hit) const {
    const auto& nodes = tree_->getOptimizedBvh()->getQuantizedNodeArray();
    RayInBoxes ray{(origin - treeMin_) * treeScale_, {}, {}, {}};
    const Vec3 d = direction * treeScale_;
    const Vec3 end = ray.origin + d * std::min(maxT, 1e6f);
    for (int i = 0; i < 3; ++i) {
        ray.inverse[i] = d[i] == 0.0f ? std::numeric_limits<float>::max() : 1.0f / d[i];
        ray.lo[i] = Quantized(std::floor(std::min(ray.origin[i], end[i])));
        ray.hi[i] = Quantized(std::ceil(std::max(ray.origin[i], end[i])));
    }
    struct Pending {
        int node;
        float enter;
    };
    std::array<Pending, 128> stack;
    std::size_t depth = 0;
    const float rootEnter = Enter(nodes[0], ray, maxT);
    if (rootEnter >= 0.0f) stack[depth++] = {0, rootEnter};
    bool found = false;
    while (depth > 0) {
        const Pending top = stack[--depth];
        if (top.enter > maxT) continue;
        const btQuantizedBvhNode& node = nodes[top.node];
        if (node.isLeafNode()) {
            float t = 0.0f;
            const auto triangle = static_cast<std::uint32_t>(node.getTriangleIndex());
            if (HitsTriangle(triangle, origin, direction, maxT, t)) {
                hit = {triangle, t};
                maxT = t;
                found = true;
            }
            continue;
        }
        // Children: the left one follows its parent; the right one follows the left one's subtree.
        const int left = top.node + 1;
        const int right = left + (nodes[left].isLeafNode() ? 1 : nodes[left].getEscapeIndex());
        const float l = Enter(nodes[left], ray, maxT), r = Enter(nodes[right], ray, maxT);
        if (depth + 2 > stack.size()) return found;  // deeper than any tree Bullet builds
        // The nearer child goes on top, to be walked first.
        if (l >= 0.0f && r >= 0.0f) {
            stack[depth++] = l < r ? Pending{right, r} : Pending{left, l};
            stack[depth++] = l < r ? Pending{left, l} : Pending{right, r};
        } else if (l >= 0.0f) {
            stack[depth++] = {left, l};
        } else if (r >= 0.0f) {
            stack[depth++] = {right, r};
        }
    }
    return found;
}

std::shared_ptr<MeshShape> MeshShapeCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    std::erase_if(entries_, [](const auto& e) { return e.second.mesh.expired() || e.second.shape.expired(); });
    Entry& e = entries_[mesh.get()];
    if (auto shape = e.shape.lock(); shape && e.version == mesh->Version() && e.mesh.lock() == mesh) return shape;
    auto shape = MeshShape::Build(*mesh);
    e = Entry{mesh, mesh->Version(), shape};
    return shape;
}

}  // namespace engine
