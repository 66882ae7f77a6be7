#include "engine/physics/RayCandidates.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/ObjectProxy.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
// Boxes grow by this much of the largest coordinate along the ray (a few float steps), which covers the
// rounding of the ray to float ...
constexpr float kBoxPadOfPlace = 4e-7f;
// ... and the far end of a box is stretched by this factor (the box test's own rounding is at most
// three float steps of each distance).
constexpr float kBoxWiden = 1.000001f;

// Bullet's nodes lie scattered in memory: while the walk tests a node's two boxes, the children of
// each (where it may go next) are already on their way.
void PrefetchChildren(const btDbvtNode& node) {
#if defined(__GNUC__)
    if (!node.isinternal()) return;
    __builtin_prefetch(node.childs[0]);
    __builtin_prefetch(node.childs[1]);
#else
    (void)node;
#endif
}

float ToFloat(double v) {
    return static_cast<float>(std::clamp(v, -static_cast<double>(kFloatMax), static_cast<double>(kFloatMax)));
}

}  // namespace

RayCandidates::RayCandidates(const btDbvtBroadphase& broadphase, const WorldRay& ray, double length,
                             LayerMask mask, std::vector<Pending>& stack)
    : length_(ToFloat(length)), mask_(mask), stack_(stack), origin_(), inverse_(), pad_() {
    float place = 1.0f;  // at least the largest coordinate along the ray
    for (int i = 0; i < 3; ++i) {
        origin_[i] = ToFloat(ray.origin[i]);
        const auto d = static_cast<float>(ray.direction[i]);
        float inv = d != 0.0f ? 1.0f / d : kFloatMax;
        if (std::isinf(inv)) inv = std::copysign(kFloatMax, d);  // a subnormal component
        inverse_[i] = inv;
        place = std::max(place, std::abs(origin_[i]) + std::abs(d) * length_);
    }
    std::fill(pad_, pad_ + 3, kBoxPadOfPlace * place);
    // The nearer tree's root ends on top.
    Pending roots[2];
    bool meets[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        roots[i].node = broadphase.m_sets[i].m_root;
        meets[i] = roots[i].node && Enters(roots[i].node->volume.Mins(), roots[i].node->volume.Maxs(),
                                           length_, roots[i].enter);
    }
    const int farther = roots[0].enter <= roots[1].enter ? 1 : 0;
    for (const int i : {farther, 1 - farther})
        if (meets[i]) Push(roots[i].node, roots[i].enter);
}

void RayCandidates::Grow() {
    stack_.resize(std::max<std::size_t>(64, stack_.size() * 2));
}

inline void RayCandidates::Push(const btDbvtNode* node, float enter) {
    if (depth_ == stack_.size()) Grow();
    stack_[depth_++] = {node, enter};
}

#if defined(__SSE2__)

bool RayCandidates::Enters(const btVector3& lo, const btVector3& hi, float reach, float& enter) const {
    const __m128 o = _mm_load_ps(origin_), inv = _mm_load_ps(inverse_), pad = _mm_load_ps(pad_);
    const __m128 t0 = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_loadu_ps(lo.m_floats), pad), o), inv);
    const __m128 t1 = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(_mm_loadu_ps(hi.m_floats), pad), o), inv);
    // The spare lane becomes 0 for the entry (which is never before the origin) and infinity for the exit.
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 spare = _mm_set_ps(std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f);
    __m128 near = _mm_and_ps(_mm_min_ps(t0, t1), xyz);
    __m128 far = _mm_or_ps(_mm_and_ps(_mm_max_ps(t0, t1), xyz), spare);
    near = _mm_max_ps(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(1, 0, 3, 2)));
    near = _mm_max_ss(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(2, 3, 0, 1)));
    far = _mm_min_ps(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(1, 0, 3, 2)));
    far = _mm_min_ss(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(2, 3, 0, 1)));
    far = _mm_mul_ss(_mm_min_ss(far, _mm_set_ss(reach)), _mm_set_ss(kBoxWiden));
    enter = _mm_cvtss_f32(near);
    return _mm_comile_ss(near, far) != 0;
}

// Both boxes at once: their x, y and z side by side, [a.x b.x a.y b.y] and [a.z b.z, spare, spare].
unsigned RayCandidates::EntersBoth(const btDbvtNode& a, const btDbvtNode& b, float reach,
                                   float (&enter)[2]) const {
    const __m128 o = _mm_load_ps(origin_), inv = _mm_load_ps(inverse_), pad = _mm_load_ps(pad_);
    const auto slab = [&](const btDbvtNode& n, __m128& near, __m128& far) {
        const __m128 t0 =
            _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_loadu_ps(n.volume.Mins().m_floats), pad), o), inv);
        const __m128 t1 =
            _mm_mul_ps(_mm_sub_ps(_mm_add_ps(_mm_loadu_ps(n.volume.Maxs().m_floats), pad), o), inv);
        near = _mm_min_ps(t0, t1);
        far = _mm_max_ps(t0, t1);
    };
    __m128 na, fa, nb, fb;
    slab(a, na, fa);
    slab(b, nb, fb);
    __m128 near =
        _mm_max_ps(_mm_unpacklo_ps(na, nb), _mm_movelh_ps(_mm_unpackhi_ps(na, nb), _mm_setzero_ps()));
    near = _mm_max_ps(near, _mm_movehl_ps(near, near));
    __m128 far =
        _mm_min_ps(_mm_unpacklo_ps(fa, fb), _mm_movelh_ps(_mm_unpackhi_ps(fa, fb), _mm_set1_ps(reach)));
    far = _mm_mul_ps(_mm_min_ps(far, _mm_movehl_ps(far, far)), _mm_set1_ps(kBoxWiden));
    enter[0] = _mm_cvtss_f32(near);
    enter[1] = _mm_cvtss_f32(_mm_shuffle_ps(near, near, _MM_SHUFFLE(1, 1, 1, 1)));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(near, far))) & 3u;
}

#else

unsigned RayCandidates::EntersBoth(const btDbvtNode& a, const btDbvtNode& b, float reach,
                                   float (&enter)[2]) const {
    const bool ma = Enters(a.volume.Mins(), a.volume.Maxs(), reach, enter[0]),
               mb = Enters(b.volume.Mins(), b.volume.Maxs(), reach, enter[1]);
    return (ma ? 1u : 0u) | (mb ? 2u : 0u);
}

bool RayCandidates::Enters(const btVector3& lo, const btVector3& hi, float reach, float& enter) const {
    float near = 0.0f, far = reach;
    for (int i = 0; i < 3; ++i) {
        const float t0 = (lo[i] - pad_[i] - origin_[i]) * inverse_[i],
                    t1 = (hi[i] + pad_[i] - origin_[i]) * inverse_[i];
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    }
    enter = near;
    return near <= far * kBoxWiden;
}

#endif

const btCollisionObject* RayCandidates::Next(double reach) {
    const float within = std::min(ToFloat(reach), length_);
    while (depth_ > 0) {
        const Pending top = stack_[--depth_];
        if (top.enter > within * kBoxWiden) continue;
        // Down to a leaf along the nearer child, the farther one waiting on the stack.
        const btDbvtNode* node = top.node;
        while (node->isinternal()) {
            const btDbvtNode *a = node->childs[0], *b = node->childs[1];
            PrefetchChildren(*a);
            PrefetchChildren(*b);
            float enter[2];
            const unsigned meets = EntersBoth(*a, *b, within, enter);
            if (meets == 3u) {
                const bool bFirst = enter[1] < enter[0];
                Push(bFirst ? a : b, bFirst ? enter[0] : enter[1]);
                node = bFirst ? b : a;
            } else if (meets != 0u) {
                node = meets == 1u ? a : b;
            } else {
                break;
            }
        }
        if (node->isinternal()) continue;
        const btBroadphaseProxy* proxy = static_cast<const btDbvtProxy*>(node->data);
        float enter = 0.0f;
        if (!Enters(proxy->m_aabbMin, proxy->m_aabbMax, within, enter)) continue;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* owner = static_cast<const ObjectProxy*>(object->getUserPointer());
        if (owner && mask_.Contains(owner->Object().Layer())) return object;
    }
    return nullptr;
}

}  // namespace engine
