/*
 * Turns layer numbers, project layer names or a camera's culling mask into a bit set, throwing on
 * an unknown layer instead of dropping it.
 */
#include "engine/physics/LayerMask.h"

#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

LayerMask LayerMask::FromLayers(std::initializer_list<int> layers) {
    std::uint32_t bits = 0;
    for (int layer : layers) {
        // Must come before the shift: shifting a 32-bit value by a negative count or by 32 and
        // more is undefined.
        if (layer < 0 || layer > 31)
            throw std::out_of_range("layer " + std::to_string(layer) + " does not exist: layers are 0..31");
        // Layers {0, 3} give 1 | 8 = 9; a repeated layer changes nothing.
        bits |= std::uint32_t{1} << static_cast<unsigned>(layer);
    }
    return LayerMask(bits);
}

LayerMask LayerMask::FromNames(const ProjectSettings& project,
                               std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view name : names) {
        const int layer = project.LayerByName(name);
        if (layer < 0)
            throw std::invalid_argument("no layer named \"" + std::string(name) +
                                        "\": add it to \"layers\" in content/project.json or fix the name");
        bits |= std::uint32_t{1} << static_cast<unsigned>(layer);
    }
    return LayerMask(bits);
}

LayerMask LayerMask::SeenBy(const Camera& camera) {
    // A culling mask of 7 (layers 0, 1 and 2) gives 3, because Default() lacks layer 2.
    return Default() & LayerMask(static_cast<std::uint32_t>(camera.cullingMask));
}

}  // namespace engine
