#include "engine/physics/RayTree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr float kBig = std::numeric_limits<float>::max();
// Barycentric slack at the triangles' edges, so that a ray along a shared edge finds one of them.
constexpr float kEdgeSlack = 1e-5f;
constexpr std::size_t kWidth = 4;
constexpr std::size_t kLeafSize = 4;
constexpr int kBins = 16;
// Deeper than this, splits stop weighing costs and cut a part's triangles in half instead, which keeps
// the tree at most 32 + 16 levels deep for any count of triangles (each level then quarters them)...
constexpr int kCostedDepth = 32;
// ... so the walk's stack never holds more than 3 children per level.
constexpr std::size_t kStackSize = 3 * (kCostedDepth + 16);
// A triangle's box grows by this much of its largest extent (the edge slack reaches out at most twice
// the slack times the extent; the rest covers the rounding of the barycentric test) ...
constexpr float kPadOfSize = 1e-4f;
// ... and by two float steps of its largest coordinate, so that the padding survives its own rounding.
constexpr float kPadOfPlace = 2.5e-7f;
// Where a ray leaves a box, and the best hit so far, are stretched by this factor (several float
// steps) before the box test compares them: its own rounding is at most three steps of each distance.
constexpr float kWiden = 1.000001f;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The triangle test on the first corner and the two edges from it; HitsTriangle's own arithmetic, which
// the four-at-a-time leaf test repeats step for step.
bool HitsEdges(const Vec3& a, const Vec3& e1, const Vec3& e2, const Vec3& o, const Vec3& d, float maxT,
               float& distance) {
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

}  // namespace

class RayTree::Builder {
public:
    Builder(RayTree& tree, std::span<const Vec3> vertices, std::span<const std::uint32_t> indices)
        : tree_(tree), vertices_(vertices), indices_(indices) {}

    void Run() {
        Collect();
        tree_.triangles_ = prims_.size();
        if (!prims_.empty()) MakeNode(Measure(0, prims_.size()), 0);
    }

private:
    struct Bounds {
        Vec3 lo{kBig}, hi{-kBig};
        void Grow(const Vec3& p) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        void Grow(const Bounds& b) {
            lo = glm::min(lo, b.lo);
            hi = glm::max(hi, b.hi);
        }
        float HalfArea() const {
            const Vec3 e = glm::max(hi - lo, Vec3(0.0f));
            return e.x * e.y + e.y * e.z + e.z * e.x;
        }
    };

    struct Prim {
        Bounds box;  // padded
        Vec3 centre;
        std::uint32_t triangle;
    };

    // A run of prims_ with the box around their boxes and the box around their centres.
    struct Part {
        std::size_t begin = 0, end = 0;
        Bounds box, centres;
        std::size_t Size() const { return end - begin; }
    };

    Vec3 Corner(std::size_t t, int k) const {
        return vertices_[indices_[t * 3 + static_cast<std::size_t>(k)]];
    }

    void Collect() {
        const std::size_t count = indices_.size() / 3;
        prims_.reserve(count);
        for (std::size_t t = 0; t < count; ++t) {
            if (std::any_of(indices_.begin() + static_cast<std::ptrdiff_t>(t * 3),
                            indices_.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3),
                            [&](std::uint32_t i) { return i >= vertices_.size(); }))
                continue;
            const Vec3 a = Corner(t, 0), b = Corner(t, 1), c = Corner(t, 2);
            if (!Finite(a) || !Finite(b) || !Finite(c) || Parallel(b - a, c - a)) continue;
            Bounds box;
            for (const Vec3& p : {a, b, c}) box.Grow(p);
            const Vec3 extent = box.hi - box.lo, place = glm::max(glm::abs(box.lo), glm::abs(box.hi));
            const float pad = kPadOfSize * std::max({extent.x, extent.y, extent.z}) +
                              kPadOfPlace * std::max({place.x, place.y, place.z});
            const Vec3 centre = box.lo * 0.5f + box.hi * 0.5f;
            box.lo -= pad;
            box.hi += pad;
            prims_.push_back({box, centre, static_cast<std::uint32_t>(t)});
        }
    }

    // Whether two float edges are exactly parallel: their cross product in double, where each product
    // of two floats is exact, so it is zero only when it truly is.
    static bool Parallel(const Vec3& e1, const Vec3& e2) {
        const glm::dvec3 a(e1), b(e2);
        return glm::cross(a, b) == glm::dvec3(0.0);
    }

    Part Measure(std::size_t begin, std::size_t end) const {
        Part part{begin, end, {}, {}};
        for (std::size_t i = begin; i < end; ++i) {
            part.box.Grow(prims_[i].box);
            part.centres.Grow(prims_[i].centre);
        }
        return part;
    }

    // Opens a part into up to four children, splitting the largest child again and again, and makes
    // the children: leaves, or nodes of their own. Returns the node's index.
    std::int32_t MakeNode(const Part& whole, int depth) {
        std::array<Part, kWidth> parts;
        parts[0] = whole;
        std::size_t count = 1;
        const bool costed = depth < kCostedDepth;
        while (count < kWidth) {
            std::size_t open = kWidth;
            for (std::size_t i = 0; i < count; ++i) {
                if (parts[i].Size() <= kLeafSize) continue;
                if (open == kWidth || (costed ? parts[i].box.HalfArea() > parts[open].box.HalfArea()
                                              : parts[i].Size() > parts[open].Size()))
                    open = i;
            }
            if (open == kWidth) break;
            const auto [near, far] = Split(parts[open], costed);
            parts[open] = near;
            parts[count++] = far;
        }
        const auto index = static_cast<std::int32_t>(tree_.nodes_.size());
        tree_.nodes_.push_back(EmptyNode());
        for (std::size_t i = 0; i < count; ++i) {
            const Part& part = parts[i];
            const std::int32_t child = part.Size() <= kLeafSize ? MakeLeaf(part) : MakeNode(part, depth + 1);
            Node& node = tree_.nodes_[static_cast<std::size_t>(index)];  // the recursion may have moved it
            for (int k = 0; k < 3; ++k) {
                node.box[k][i] = part.box.lo[k];
                node.box[3 + k][i] = part.box.hi[k];
            }
            node.child[i] = child;
        }
        return index;
    }

    static Node EmptyNode() {
        Node node{};
        for (int k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < kWidth; ++i) {
                node.box[k][i] = kBig;
                node.box[3 + k][i] = -kBig;
            }
        return node;
    }

    std::int32_t MakeLeaf(const Part& part) {
        Leaf leaf{};
        for (std::size_t i = 0; i < part.Size(); ++i) {
            const std::uint32_t t = prims_[part.begin + i].triangle;
            const Vec3 a = Corner(t, 0), e1 = Corner(t, 1) - a, e2 = Corner(t, 2) - a;
            for (int k = 0; k < 3; ++k) {
                leaf.a[k][i] = a[k];
                leaf.e1[k][i] = e1[k];
                leaf.e2[k][i] = e2[k];
            }
            leaf.triangle[i] = t;
        }
        tree_.leaves_.push_back(leaf);
        return ~static_cast<std::int32_t>(tree_.leaves_.size() - 1);
    }

    // Cuts a part into two non-empty ones along the longest axis of its centres: where the cost by
    // surface area is least, or else into halves.
    std::pair<Part, Part> Split(const Part& part, bool costed) {
        const Vec3 extent = part.centres.hi - part.centres.lo;
        const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
        if (costed)
            if (auto cut = CheapestCut(part, axis)) return *cut;
        const auto first = prims_.begin() + static_cast<std::ptrdiff_t>(part.begin);
        const std::size_t mid = part.begin + part.Size() / 2;
        std::nth_element(first, prims_.begin() + static_cast<std::ptrdiff_t>(mid),
                         prims_.begin() + static_cast<std::ptrdiff_t>(part.end),
                         [axis](const Prim& a, const Prim& b) { return a.centre[axis] < b.centre[axis]; });
        return {Measure(part.begin, mid), Measure(mid, part.end)};
    }

    // The centres fall into bins along the axis; the cut goes between two bins.
    std::optional<std::pair<Part, Part>> CheapestCut(const Part& part, int axis) {
        const float extent = part.centres.hi[axis] - part.centres.lo[axis];
        if (!(extent > 0.0f)) return std::nullopt;
        const float lo = part.centres.lo[axis], scale = static_cast<float>(kBins) / extent;
        if (!std::isfinite(scale)) return std::nullopt;
        const auto binOf = [&](const Prim& p) {
            return static_cast<std::size_t>(
                std::clamp(static_cast<int>((p.centre[axis] - lo) * scale), 0, kBins - 1));
        };
        // Each bin's box one coordinate to an array: consecutive triangles mostly land in the same bin,
        // and separate floats keep each update's store and the next one's load simple.
        std::array<std::array<float, kBins>, 3> binLo, binHi;
        for (auto& row : binLo) row.fill(kBig);
        for (auto& row : binHi) row.fill(-kBig);
        std::array<std::size_t, kBins> counts{};
        for (std::size_t i = part.begin; i < part.end; ++i) {
            const Prim& p = prims_[i];
            const std::size_t k = binOf(p);
            for (int c = 0; c < 3; ++c) {
                binLo[c][k] = std::min(binLo[c][k], p.box.lo[c]);
                binHi[c][k] = std::max(binHi[c][k], p.box.hi[c]);
            }
            ++counts[k];
        }
        const auto binBox = [&](std::size_t k) {
            Bounds b;
            b.lo = {binLo[0][k], binLo[1][k], binLo[2][k]};
            b.hi = {binHi[0][k], binHi[1][k], binHi[2][k]};
            return b;
        };
        // Sweep from the right, keeping the far side's area and count for each cut ...
        std::array<float, kBins> farArea{};
        std::array<std::size_t, kBins> farCount{};
        Bounds far;
        std::size_t n = 0;
        for (std::size_t k = kBins - 1; k > 0; --k) {
            far.Grow(binBox(k));
            n += counts[k];
            farArea[k] = far.HalfArea();
            farCount[k] = n;
        }
        // ... then from the left, weighing each.
        Bounds near;
        n = 0;
        float bestCost = std::numeric_limits<float>::infinity();
        std::size_t best = 0;
        for (std::size_t k = 1; k < kBins; ++k) {
            near.Grow(binBox(k - 1));
            n += counts[k - 1];
            if (n == 0 || farCount[k] == 0) continue;
            const float cost =
                near.HalfArea() * static_cast<float>(n) + farArea[k] * static_cast<float>(farCount[k]);
            if (cost < bestCost) {
                bestCost = cost;
                best = k;
            }
        }
        if (best == 0) return std::nullopt;
        const auto mid = std::partition(prims_.begin() + static_cast<std::ptrdiff_t>(part.begin),
                                        prims_.begin() + static_cast<std::ptrdiff_t>(part.end),
                                        [&](const Prim& p) { return binOf(p) < best; });
        const auto cut = static_cast<std::size_t>(mid - prims_.begin());
        return std::pair{Measure(part.begin, cut), Measure(cut, part.end)};
    }

    RayTree& tree_;
    std::span<const Vec3> vertices_;
    std::span<const std::uint32_t> indices_;
    std::vector<Prim> prims_;
};

RayTree::RayTree(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices) {
    Builder(*this, vertices, indices).Run();
}

RayTree::~RayTree() = default;

bool RayTree::HitsTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& origin,
                           const Vec3& direction, float maxT, float& distance) {
    return HitsEdges(a, b - a, c - a, origin, direction, maxT, distance);
}

#if defined(__SSE2__)

namespace {

// One ray, ready for the tests: its origin, direction and the inverse of its direction, each broadcast
// to four lanes, and per axis the box row it enters by (lo for a positive direction, hi for a negative
// one) and the one it leaves by.
class Probe {
public:
    Probe(const Vec3& o, const Vec3& d) {
        const __m128 o4 = _mm_set_ps(0.0f, o.z, o.y, o.x), d4 = _mm_set_ps(0.0f, d.z, d.y, d.x);
        // x - x is zero for a finite x and NaN for any other.
        finite_ = _mm_movemask_ps(_mm_cmpneq_ps(_mm_add_ps(_mm_sub_ps(o4, o4), _mm_sub_ps(d4, d4)),
                                                _mm_setzero_ps())) == 0;
        // A zero (or subnormal) component has an infinite inverse; the largest finite float of its sign
        // stands in for it, so that no 0 * infinity turns into NaN.
        const __m128 sign = _mm_set1_ps(-0.0f);
        __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), d4);
        const __m128 overflow = _mm_cmpgt_ps(_mm_andnot_ps(sign, inv), _mm_set1_ps(kBig));
        inv = _mm_or_ps(_mm_andnot_ps(overflow, inv),
                        _mm_and_ps(overflow, _mm_or_ps(_mm_and_ps(inv, sign), _mm_set1_ps(kBig))));
        const int negative = _mm_movemask_ps(_mm_cmplt_ps(inv, _mm_setzero_ps()));
        for (int k = 0; k < 3; ++k) {
            const int back = negative >> k & 1;
            enterRow_[k] = k + 3 * back;
            leaveRow_[k] = k + 3 * (1 - back);
        }
        o_[0] = _mm_shuffle_ps(o4, o4, _MM_SHUFFLE(0, 0, 0, 0));
        o_[1] = _mm_shuffle_ps(o4, o4, _MM_SHUFFLE(1, 1, 1, 1));
        o_[2] = _mm_shuffle_ps(o4, o4, _MM_SHUFFLE(2, 2, 2, 2));
        d_[0] = _mm_shuffle_ps(d4, d4, _MM_SHUFFLE(0, 0, 0, 0));
        d_[1] = _mm_shuffle_ps(d4, d4, _MM_SHUFFLE(1, 1, 1, 1));
        d_[2] = _mm_shuffle_ps(d4, d4, _MM_SHUFFLE(2, 2, 2, 2));
        inv_[0] = _mm_shuffle_ps(inv, inv, _MM_SHUFFLE(0, 0, 0, 0));
        inv_[1] = _mm_shuffle_ps(inv, inv, _MM_SHUFFLE(1, 1, 1, 1));
        inv_[2] = _mm_shuffle_ps(inv, inv, _MM_SHUFFLE(2, 2, 2, 2));
    }

    bool Usable() const { return finite_; }

    // Which of the four boxes (bits) the ray enters before maxT, and where it enters each.
    template <class Node>
    unsigned Enter(const Node& node, float maxT, float (&enter)[4]) const {
        __m128 in[3], out[3];
        for (int k = 0; k < 3; ++k) {
            in[k] = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.box[enterRow_[k]]), o_[k]), inv_[k]);
            out[k] = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.box[leaveRow_[k]]), o_[k]), inv_[k]);
        }
        const __m128 near = _mm_max_ps(_mm_max_ps(in[0], in[1]), _mm_max_ps(in[2], _mm_setzero_ps()));
        const __m128 far =
            _mm_mul_ps(_mm_min_ps(_mm_min_ps(out[0], out[1]), _mm_min_ps(out[2], _mm_set1_ps(maxT))),
                       _mm_set1_ps(kWiden));
        _mm_storeu_ps(enter, near);
        return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(near, far)));
    }

    // HitsEdges for the leaf's four triangles at once, the same operations in the same order; the
    // nearest that hits within maxT becomes `hit`, and maxT its distance.
    template <class Leaf, class Hit>
    bool Test(const Leaf& leaf, float& maxT, Hit& hit) const {
        const auto row = [](const float* p) { return _mm_load_ps(p); };
        const auto mul = [](__m128 a, __m128 b) { return _mm_mul_ps(a, b); };
        const auto sub = [](__m128 a, __m128 b) { return _mm_sub_ps(a, b); };
        const auto dot = [&](const __m128* a, const __m128* b) {
            return _mm_add_ps(_mm_add_ps(mul(a[0], b[0]), mul(a[1], b[1])), mul(a[2], b[2]));
        };
        const __m128 e1[3] = {row(leaf.e1[0]), row(leaf.e1[1]), row(leaf.e1[2])};
        const __m128 e2[3] = {row(leaf.e2[0]), row(leaf.e2[1]), row(leaf.e2[2])};
        const __m128* d = d_;
        const __m128 p[3] = {sub(mul(d[1], e2[2]), mul(e2[1], d[2])), sub(mul(d[2], e2[0]), mul(e2[2], d[0])),
                             sub(mul(d[0], e2[1]), mul(e2[0], d[1]))};
        const __m128 det = dot(e1, p);
        const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), det);  // unused where det is zero
        const __m128 s[3] = {sub(o_[0], row(leaf.a[0])), sub(o_[1], row(leaf.a[1])),
                             sub(o_[2], row(leaf.a[2]))};
        const __m128 u = mul(dot(s, p), inv);
        const __m128 q[3] = {sub(mul(s[1], e1[2]), mul(e1[1], s[2])), sub(mul(s[2], e1[0]), mul(e1[2], s[0])),
                             sub(mul(s[0], e1[1]), mul(e1[0], s[1]))};
        const __m128 v = mul(dot(d, q), inv);
        const __m128 t = mul(dot(e2, q), inv);
        const __m128 low = _mm_set1_ps(-kEdgeSlack), high = _mm_set1_ps(1.0f + kEdgeSlack);
        const __m128 out = _mm_or_ps(_mm_or_ps(_mm_cmpeq_ps(det, _mm_setzero_ps()), _mm_cmplt_ps(u, low)),
                                     _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(u, high), _mm_cmplt_ps(v, low)),
                                               _mm_cmpgt_ps(_mm_add_ps(u, v), high)));
        const __m128 within =
            _mm_and_ps(_mm_cmpge_ps(t, _mm_setzero_ps()), _mm_cmple_ps(t, _mm_set1_ps(maxT)));
        int mask = _mm_movemask_ps(_mm_andnot_ps(out, within));
        if (mask == 0) return false;
        float distance[4];
        _mm_storeu_ps(distance, t);
        int best = std::countr_zero(static_cast<unsigned>(mask));
        for (mask &= mask - 1; mask != 0; mask &= mask - 1) {
            const int i = std::countr_zero(static_cast<unsigned>(mask));
            if (distance[i] < distance[best]) best = i;
        }
        hit = {leaf.triangle[best], distance[best]};
        maxT = distance[best];
        return true;
    }

private:
    __m128 o_[3], d_[3], inv_[3];
    int enterRow_[3], leaveRow_[3];
    bool finite_;
};

}  // namespace

#else

namespace {

// The same tests one box and one triangle at a time.
class Probe {
public:
    Probe(const Vec3& o, const Vec3& d) : origin_(o), direction_(d), inverse_() {
        finite_ = Finite(o) && Finite(d);
        for (int k = 0; k < 3; ++k) {
            float inv = d[k] != 0.0f ? 1.0f / d[k] : kBig;
            if (std::isinf(inv)) inv = std::copysign(kBig, d[k]);  // a subnormal component
            inverse_[k] = inv;
            enterRow_[k] = inv < 0.0f ? 3 + k : k;
            leaveRow_[k] = inv < 0.0f ? k : 3 + k;
        }
    }

    bool Usable() const { return finite_; }

    template <class Node>
    unsigned Enter(const Node& node, float maxT, float (&enter)[4]) const {
        unsigned mask = 0;
        for (int i = 0; i < 4; ++i) {
            float in[3], out[3];
            for (int k = 0; k < 3; ++k) {
                in[k] = (node.box[enterRow_[k]][i] - origin_[k]) * inverse_[k];
                out[k] = (node.box[leaveRow_[k]][i] - origin_[k]) * inverse_[k];
            }
            const float near = std::max(std::max(in[0], in[1]), std::max(in[2], 0.0f));
            const float far = std::min(std::min(out[0], out[1]), std::min(out[2], maxT)) * kWiden;
            enter[i] = near;
            if (near <= far) mask |= 1u << i;
        }
        return mask;
    }

    template <class Leaf, class Hit>
    bool Test(const Leaf& leaf, float& maxT, Hit& hit) const {
        bool found = false;
        for (int i = 0; i < 4; ++i) {
            const auto lane = [i](const float(&rows)[3][4]) {
                return Vec3(rows[0][i], rows[1][i], rows[2][i]);
            };
            float t = 0.0f;
            if (!HitsEdges(lane(leaf.a), lane(leaf.e1), lane(leaf.e2), origin_, direction_, maxT, t))
                continue;
            if (found && t >= hit.distance) continue;
            hit = {leaf.triangle[i], t};
            found = true;
        }
        if (found) maxT = hit.distance;
        return found;
    }

private:
    Vec3 origin_, direction_, inverse_;
    int enterRow_[3], leaveRow_[3];
    bool finite_;
};

}  // namespace

#endif

namespace {

// A child that waits on the walk's stack, with where the ray enters its box.
struct Waiting {
    float enter;
    std::int32_t child;
};

}  // namespace

bool RayTree::Raycast(const Vec3& origin, const Vec3& direction, float maxT, Hit& hit) const {
    if (nodes_.empty() || !(maxT >= 0.0f)) return false;
    const Probe probe(origin, direction);
    if (!probe.Usable()) return false;
    std::array<Waiting, kStackSize> stack;
    std::size_t depth = 0;
    bool found = false;
    std::int32_t child = 0;  // the root
    for (;;) {
        if (child >= 0) {
            const Node& node = nodes_[static_cast<std::size_t>(child)];
            float enter[4];
            unsigned mask = probe.Enter(node, maxT, enter);
            // The walk goes on into the nearest entered child; the others wait, the nearest on top. One
            // or two entered children are by far the most common.
            if (mask != 0) {
                int first = std::countr_zero(mask);
                mask &= mask - 1;
                if (mask == 0) {
                    child = node.child[first];
                    continue;
                }
                int second = std::countr_zero(mask);
                mask &= mask - 1;
                if (mask == 0) {
                    if (enter[second] < enter[first]) std::swap(first, second);
                    stack[depth++] = {enter[second], node.child[second]};
                    child = node.child[first];
                    continue;
                }
                std::array<Waiting, kWidth> entered;
                std::size_t count = 0;
                for (mask |= 1u << first | 1u << second; mask != 0; mask &= mask - 1) {
                    const int i = std::countr_zero(mask);
                    const Waiting p{enter[i], node.child[i]};
                    std::size_t at = count++;
                    for (; at > 0 && entered[at - 1].enter < p.enter; --at) entered[at] = entered[at - 1];
                    entered[at] = p;
                }
                for (std::size_t i = 0; i + 1 < count; ++i) stack[depth++] = entered[i];
                child = entered[count - 1].child;
                continue;
            }
        } else {
            found = probe.Test(leaves_[static_cast<std::size_t>(~child)], maxT, hit) || found;
        }
        // The next waiting child that still begins within reach of the best hit.
        for (;;) {
            if (depth == 0) return found;
            const Waiting p = stack[--depth];
            if (p.enter <= maxT * kWiden) {
                child = p.child;
                break;
            }
        }
    }
}

}  // namespace engine
