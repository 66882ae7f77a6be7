/*
 * Manages a renderer's material slots and its cached world bounds. ownCopy_ runs parallel to
 * sharedMaterials and marks the slots already copied for this renderer. Since sharedMaterials is
 * public and can be filled directly, methods bring ownCopy_ to the same length before indexing it.
 */
#include "engine/render/Renderer.h"

#include <limits>

#include "engine/scene/TypeRegistry.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    ownCopy_.resize(sharedMaterials.size(), false);
    sharedMaterials.front() = std::move(m);
    ownCopy_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    sharedMaterials = std::move(m);
    ownCopy_.assign(sharedMaterials.size(), false);
}

void Renderer::MakeOwnCopies() {
    ownCopy_.resize(sharedMaterials.size(), false);
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
        // Skipping marked slots keeps the same copy across calls, so earlier changes to it
        // survive; empty slots stay null.
        if (ownCopy_[i] || !sharedMaterials[i]) continue;
        auto copy = std::make_shared<Material>(*sharedMaterials[i]);
        copy->SetName(sharedMaterials[i]->Name() + " (Instance)");
        sharedMaterials[i] = std::move(copy);
        ownCopy_[i] = true;
    }
}

std::shared_ptr<Material> Renderer::material() {
    MakeOwnCopies();
    return sharedMaterial();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    MakeOwnCopies();
    return sharedMaterials;
}

bool Renderer::LocalBounds(Vec3&, Vec3&) const {
    return false;
}

void TransformBounds(const Mat4& m, Vec3& min, Vec3& max) {
    // Saved first, because min and max are overwritten while the corners are still needed.
    const Vec3 lo = min, hi = max;
    // Starts as an inverted box, so the first corner replaces both ends.
    min = Vec3(std::numeric_limits<float>::max());
    max = -min;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the corner: i = 5 takes hi.x, lo.y and hi.z. All eight are
        // needed, since under rotation any of them can become an extreme.
        const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

bool Renderer::WorldBounds(Vec3& min, Vec3& max) const {
    if (!LocalBounds(min, max)) return false;
    KeptBounds& k = bounds_;
    const std::uint64_t version = transform().Version();
    if (k.transformVersion != version || k.localMin != min || k.localMax != max) {
        // The world pair starts as a copy of the local one because TransformBounds converts in
        // place.
        k = {version, min, max, min, max};
        TransformBounds(transform().LocalToWorld(), k.worldMin, k.worldMax);
    }
    min = k.worldMin;
    max = k.worldMax;
    return true;
}

Color Renderer::AnimatedColor() const {
    // Reads the shared material, so asking for the colour makes no copy; setting it does, through
    // material().
    const auto m = sharedMaterial();
    return m ? m->GetColor() : Color::White();
}

void Renderer::SetAnimatedColor(const Color& c) {
    if (auto m = material()) m->SetColor(c);
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("materials", &Renderer::sharedMaterials).Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
