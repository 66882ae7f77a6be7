// Feeds arbitrary bytes to the texture decoder, as if they stood in a PNG's place in the content. It must
// refuse them with AssetError or return a texture of the size the header promised, within the limits;
// anything else (a crash, a sanitizer report, another exception, a hang, unbounded memory) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Texture.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/AssetCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::TextureBudget budget;
        const auto t = engine::DecodePngTexture(std::string_view(reinterpret_cast<const char*>(data), size),
                                                "texture 'fuzz.png'", &budget);
        if (t->Width() < 1 || t->Height() < 1 || t->Width() > engine::kMaxTextureSide ||
            t->Height() > engine::kMaxTextureSide ||
            budget.Used() != static_cast<std::size_t>(t->Width()) * static_cast<std::size_t>(t->Height()) * 4)
            std::abort();
    } catch (const engine::AssetError&) {
    }
    return 0;
}
