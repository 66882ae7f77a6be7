/*
 * Describes a font by its name, leaving out its bytes.
 */
#include "engine/render/Font.h"

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json AssetTraits<Font>::Describe(const Font& f) {
    return {{"name", f.name}};
}

}  // namespace engine
