#include <stb_image.h>

#include <fmt/format.h>
#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/render/PngCheck.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/AssetCache.h"

namespace engine {

namespace {

struct StbImage {
    // Owns the decoded buffer, so it is released even when a later step of the load throws;
    // freeing null does nothing.
    stbi_uc* data = nullptr;
    ~StbImage() { stbi_image_free(data); }
};

void ApplySidecar(Texture& t, const std::filesystem::path& file, Log& log) {
    std::filesystem::path side = file;
    // The suffix is appended, not swapped: wall.png looks for wall.png.json, not wall.json.
    side += ".json";
    std::error_code ec;
    // With the error code this overload does not throw; a failed lookup counts as no sidecar.
    if (!std::filesystem::exists(side, ec)) return;
    try {
        const nlohmann::json j = ReadJsonAsset(side, side.filename().string());
        const std::string filter = j.value("filter", "linear");
        const std::string wrap = j.value("wrap", "repeat");
        // Both values are checked before either is set, so one bad value leaves filter and wrap
        // both unchanged.
        if (filter != "nearest" && filter != "linear")
            throw std::runtime_error("filter must be nearest or linear");
        if (wrap != "repeat" && wrap != "clamp") throw std::runtime_error("wrap must be repeat or clamp");
        t.SetFilter(filter == "nearest" ? TextureFilter::Nearest : TextureFilter::Linear);
        t.SetWrap(wrap == "clamp" ? TextureWrap::Clamp : TextureWrap::Repeat);
        // pixelsPerUnit and pivot belong to the sprite loader, which reads the same sidecar, so
        // they raise no warning here.
        for (const auto& [key, value] : j.items())
            if (key != "filter" && key != "wrap" && key != "pixelsPerUnit" && key != "pivot")
                log.Warning(side.string() + ": unknown key \"" + key + "\" ignored");
    } catch (const std::exception& e) {
        log.Warning(side.string() + ": " + e.what() + "; using linear filtering and repeat");
    }
}

}  // namespace

TextureBudget::TextureBudget(std::size_t bytes) : budget_(bytes) {}

void TextureBudget::Check(std::size_t bytes, const std::string& what) const {
    if (bytes <= budget_ - std::min(used_, budget_)) return;
    const auto mib = [](std::size_t b) {
        return fmt::format("{:.1f} MiB", static_cast<double>(b) / (1 << 20));
    };
    throw AssetError(what + " needs " + mib(bytes) + " of pixels, and with the " + mib(used_) +
                     " the textures loaded before it take, that passes the " + SizeText(budget_) +
                     " budget for all textures");
}

void TextureBudget::Charge(std::size_t bytes, const std::string& what) {
    Check(bytes, what);
    used_ += bytes;
}

bool HasPngSignature(std::string_view bytes) {
    return bytes.substr(0, kPngSignature.size()) == kPngSignature;
}

std::shared_ptr<Texture> DecodePngTexture(std::string_view bytes, const std::string& what,
                                          TextureBudget* budget) {
    // The decoder reads many formats besides PNG (PNM, PSD, HDR, GIF, ...), each a way in for a hostile file,
    // so nothing reaches it that does not start as a PNG does.
    if (!HasPngSignature(bytes))
        throw AssetError(what + " is not a PNG (it does not start with the PNG signature)");
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw AssetError(what + " is too large to decode");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &channels))
        throw AssetError(what + " is not a readable PNG: " + stbi_failure_reason());
    // The header alone tells the size, so a hostile image is refused before anything is decoded.
    if (w > kMaxTextureSide || h > kMaxTextureSide)
        throw AssetError(what + " is " + std::to_string(w) + " x " + std::to_string(h) +
                         " pixels, more than " + std::to_string(kMaxTextureSide) + " a side, the limit");
    const std::size_t bytesOfPixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (budget) budget->Check(bytesOfPixels, what);
    CheckPngStructure(bytes, what);
    StbImage img;
    int dw = 0, dh = 0;
    img.data = stbi_load_from_memory(data, size, &dw, &dh, &channels, 4);
    if (!img.data) throw AssetError(what + " is not a readable PNG: " + stbi_failure_reason());
    if (dw != w || dh != h)
        throw AssetError(what + " is not a readable PNG: its size changed while decoding");
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w)],
                    img.data + static_cast<std::size_t>(y) * row, row);
    auto t = std::make_shared<Texture>(w, h);
    t->SetPixels(pixels);
    t->Apply();
    if (budget) budget->Charge(bytesOfPixels, what);
    return t;
}

std::shared_ptr<Texture> LoadPngTexture(const std::filesystem::path& file, const std::string& name, Log& log,
                                        TextureBudget* budget) {
    const std::string what = "texture '" + name + "'";
    auto t = DecodePngTexture(ReadAssetFile(file, what, kMaxBinaryAssetBytes), what, budget);
    t->SetName(std::filesystem::path(name).stem().string());
    ApplySidecar(*t, file, log);
    return t;
}

}  // namespace engine
