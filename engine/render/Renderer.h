#pragma once
// Base of everything that draws an object with materials (mesh and sprite renderers). The shared
// materials come from the scene ("materials": [{"asset": "materials/x.json"}, ...]) and may be shared
// with other renderers. material() and materials() give this renderer its own copies, made on first
// access (one per slot; the copy replaces the shared material in that slot, as later reads of
// sharedMaterials show). Assigning a shared material ends that slot's own copy. Disabling the component
// hides the object.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/ColorTarget.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Renderer : public Component, public ColorTarget {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;  // among transparent objects, higher draws later

    // The first shared material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);  // replaces slot 0 (adds it when empty)
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);

    // This renderer's own copy of the first material (null when it has none).
    std::shared_ptr<Material> material();
    // Own copies of every slot.
    const std::vector<std::shared_ptr<Material>>& materials();

    // Bounds of what it draws in its object's space; false when it draws nothing.
    virtual bool LocalBounds(Vec3& min, Vec3& max) const;
    // World-space axis-aligned bounds; false when it draws nothing. Kept between calls: worked out again
    // only when the object moved or the local bounds changed.
    bool WorldBounds(Vec3& min, Vec3& max) const;

    // Colour animation drives the colour of the per-object copy of the first material.
    Color AnimatedColor() const override;
    void SetAnimatedColor(const Color& c) override;

    static void Describe(TypeBuilder<Renderer>& t);

private:
    struct KeptBounds {
        std::uint64_t transformVersion = ~std::uint64_t{0};
        Vec3 localMin{0}, localMax{0}, worldMin{0}, worldMax{0};
    };
    void MakeOwnCopies();
    std::vector<bool> ownCopy_;
    mutable KeptBounds bounds_;
};

// Transforms local bounds to world-space bounds through a matrix.
void TransformBounds(const Mat4& m, Vec3& min, Vec3& max);

}  // namespace engine
