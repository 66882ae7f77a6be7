#pragma once
// A TrueType font file held in memory; the backend rasterises it. The default font is
// fonts/DejaVuSans.ttf in the content (Latin and Cyrillic); text components with no font use it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

inline constexpr const char* kDefaultFontPath = "fonts/DejaVuSans.ttf";

struct Font {
    std::string name;
    std::vector<unsigned char> bytes;
};

template <>
struct AssetTraits<Font> {
    static constexpr std::string_view kName = "Font";
    static void Describe(const Font& f, nlohmann::json& out);
};

}  // namespace engine
