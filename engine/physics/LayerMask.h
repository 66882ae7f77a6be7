#pragma once
// A set of the 32 object layers, one bit per layer number (bit n = layer n). Ray casts and line casts
// hit only colliders whose object's layer is in the mask. Layer names come from content/project.json
// ("Default" is 0, "Ignore Raycast" is 2; the game's own layers get their numbers there).
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

struct ProjectSettings;
class Camera;

class LayerMask {
public:
    constexpr LayerMask() = default;  // no layer
    constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(~std::uint32_t{0}); }
    // Every layer but "Ignore Raycast" (2): what a cast without a mask uses.
    static constexpr LayerMask Default() { return LayerMask(~(std::uint32_t{1} << kIgnoreRaycast)); }
    // Throws std::out_of_range for a number outside 0..31.
    static LayerMask FromLayers(std::initializer_list<int> layers);
    // Throws std::invalid_argument naming an unknown layer.
    static LayerMask FromNames(const ProjectSettings& project, std::initializer_list<std::string_view> names);
    // What a press through a camera can pick: the default layers that the camera draws (its cullingMask).
    static LayerMask SeenBy(const Camera& camera);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (bits_ >> static_cast<unsigned>(layer) & 1u) != 0;
    }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits_ | o.bits_); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits_ & o.bits_); }
    constexpr LayerMask operator~() const { return LayerMask(~bits_); }
    constexpr bool operator==(const LayerMask&) const = default;

    static constexpr int kIgnoreRaycast = 2;

private:
    std::uint32_t bits_ = 0;
};

}  // namespace engine
