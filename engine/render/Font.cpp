#include "engine/render/Font.h"

#include <nlohmann/json.hpp>

namespace engine {

void AssetTraits<Font>::Describe(const Font& f, nlohmann::json& out) {
    out = {{"name", f.name}};
}

}  // namespace engine
