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

// A segment whose box spans less than a quarter of the tree along some axis.
constexpr int kSmallSpan = 16384;

unsigned short Quantized(float v) {
    return static_cast<unsigned short>(std::clamp(v, 0.0f, 65535.0f));
}

// A ray in the tree's quantized units, with the quantized box around its segment.
struct TreeRay {
    Vec3 origin, inverse;
    unsigned short lo[3], hi[3];
    bool boxed = false;  // the segment's box is small enough to turn nodes away

    TreeRay(const Vec3& o, const Vec3& d, float maxT) : origin(o), inverse(), lo(), hi() {
        const Vec3 end = o + d * std::min(maxT, 1e6f);
        for (int i = 0; i < 3; ++i) {
            inverse[i] = d[i] == 0.0f ? std::numeric_limits<float>::max() : 1.0f / d[i];
            lo[i] = Quantized(std::floor(std::min(o[i], end[i])));
            hi[i] = Quantized(std::ceil(std::max(o[i], end[i])));
            boxed = boxed || hi[i] - lo[i] < kSmallSpan;
        }
    }

    // Where the ray enters a node's box, or a negative number when it misses it within maxT. The test
    // against the segment's own box comes first: it is cheap and turns away most nodes of a short ray.
    float Enter(const btQuantizedBvhNode& node, float maxT) const {
        for (int i = 0; boxed && i < 3; ++i)
            if (node.m_quantizedAabbMin[i] > hi[i] || node.m_quantizedAabbMax[i] < lo[i]) return -1.0f;
        float enter = 0.0f, exit = maxT;
        for (int i = 0; i < 3; ++i) {
            float t0 = (static_cast<float>(node.m_quantizedAabbMin[i]) - origin[i]) * inverse[i];
            float t1 = (static_cast<float>(node.m_quantizedAabbMax[i]) - origin[i]) * inverse[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            exit = std::min(exit, t1);
        }
        return enter <= exit ? enter : -1.0f;
    }
};

// Walks Bullet's quantized tree (stored depth first: a node's left child follows it, its right child
// follows the left one's subtree) nearest box first, skipping boxes the ray enters beyond maxT.
class TreeWalk {
public:
    TreeWalk(const btAlignedObjectArray<btQuantizedBvhNode>& nodes, const TreeRay& ray, float maxT)
        : nodes_(nodes), ray_(ray) {
        Push({0, ray_.Enter(nodes_[0], maxT)});
    }

    // The next leaf whose box the ray enters before maxT, or -1 when there is none left.
    int NextLeaf(float maxT) {
        while (depth_ > 0) {
            const Pending top = stack_[--depth_];
            if (top.enter > maxT) continue;
            if (nodes_[top.node].isLeafNode()) return top.node;
            PushChildren(top.node, maxT);
        }
        return -1;
    }

private:
    struct Pending {
        int node;
        float enter;
    };
    void PushChildren(int node, float maxT) {
        const int left = node + 1;
        const int right = left + (nodes_[left].isLeafNode() ? 1 : nodes_[left].getEscapeIndex());
        const Pending l{left, ray_.Enter(nodes_[left], maxT)}, r{right, ray_.Enter(nodes_[right], maxT)};
        const bool leftFirst = r.enter < 0.0f || (l.enter >= 0.0f && l.enter <= r.enter);
        Push(leftFirst ? r : l);  // the nearer child goes on top
        Push(leftFirst ? l : r);
    }
    // Bullet's trees are far shallower than the stack.
    void Push(const Pending& p) {
        if (p.enter >= 0.0f && depth_ < stack_.size()) stack_[depth_++] = p;
    }

    const btAlignedObjectArray<btQuantizedBvhNode>& nodes_;
    const TreeRay& ray_;
    std::array<Pending, 128> stack_;
    std::size_t depth_ = 0;
};

}  // namespace

bool MeshShape::HitsTriangle(std::uint32_t t, const Vec3& o, const Vec3& d, float maxT,
                             float& distance) const {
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
    const TreeRay ray((origin - treeMin_) * treeScale_, direction * treeScale_, maxT);
    TreeWalk walk(nodes, ray, maxT);
    bool found = false;
    for (int leaf = walk.NextLeaf(maxT); leaf >= 0; leaf = walk.NextLeaf(maxT)) {
        const auto triangle = static_cast<std::uint32_t>(nodes[leaf].getTriangleIndex());
        float t = 0.0f;
        if (!HitsTriangle(triangle, origin, direction, maxT, t)) continue;
        hit = {triangle, t};
        maxT = t;
        found = true;
    }
    return found;
}

std::shared_ptr<MeshShape> MeshShapeCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    std::erase_if(entries_,
                  [](const auto& e) { return e.second.mesh.expired() || e.second.shape.expired(); });
    Entry& e = entries_[mesh.get()];
    if (auto shape = e.shape.lock(); shape && e.version == mesh->Version() && e.mesh.lock() == mesh)
        return shape;
    auto shape = MeshShape::Build(*mesh);
    e = Entry{mesh, mesh->Version(), shape};
    return shape;
}

}  // namespace engine
