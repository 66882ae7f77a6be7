/*
 * Walks an object's tree depth first and grows one world-space box around its enabled renderers,
 * with `any` telling whether a box exists yet.
 */
#include "engine/render/VisibleBounds.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

static void Collect(const GameObject& o, bool& any, Vec3& min, Vec3& max) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.ActiveInHierarchy()) return;
    for (auto* r : o.GetComponents<Renderer>()) {
        Vec3 lo, hi;
        if (!r->Enabled() || !r->WorldBounds(lo, hi)) continue;
        // The first box found replaces min and max, so the caller's initial values do not count.
        min = any ? glm::min(min, lo) : lo;
        max = any ? glm::max(max, hi) : hi;
        any = true;
    }
    for (const Transform* child : o.transform().Children()) Collect(child->gameObject(), any, min, max);
}

bool VisibleBounds(const GameObject& object, Vec3& min, Vec3& max) {
    bool any = false;
    Collect(object, any, min, max);
    return any;
}

}  // namespace engine
