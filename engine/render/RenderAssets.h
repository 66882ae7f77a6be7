#pragma once
// Registers the loaders of the rendering layer's assets with the asset cache, and the built-in assets.
// These load CPU data only, so headless runs get the same textures and meshes as windowed ones.
//   Texture        *.png (8-bit RGBA; rows flipped so that row 0 is the bottom), within kTextureBudgetBytes
//                  for all of them together. An optional sidecar
//                  <file>.png.json sets {"filter": "nearest" | "linear", "wrap": "repeat" | "clamp"};
//                  the defaults are linear and repeat.
//   Sprite         *.png, the whole texture (same pixels as the Texture of that path); the sidecar may
//                  add "pixelsPerUnit" (default 100) and "pivot" (default [0.5, 0.5]).
//   Mesh           *.gltf / *.glb: the file's first mesh, its primitives as submeshes (see GltfMesh.h).
//   Material, Shader, AnimationClip, Timeline   JSON files as their headers describe.
//   Font           *.ttf.
// Built in: "builtin/Cube.mesh", "builtin/Quad.mesh", "builtin/Sphere.mesh", "builtin/Lit.shader",
// "builtin/Unlit.shader", "builtin/FourTapMean.shader".
// A sidecar that does not parse, or has unknown keys, is logged as a warning naming the file and ignored.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AssetCache;
class Log;
class Texture;

// The widest and tallest image a texture may load, in pixels (a 8192 x 8192 texture takes 256 MiB).
inline constexpr int kMaxTextureSide = 8192;
// The bytes of pixels (4 a pixel) that all textures loaded from files may hold together (one of the largest
// takes 256 MiB; the shipped content takes a few MiB).
inline constexpr std::size_t kTextureBudgetBytes = std::size_t{512} << 20;
// The first 8 bytes of every PNG file.
inline constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// The pixel bytes the loaded textures take, against a budget. Loaded textures stay in the asset cache for
// the run, so what is charged is never given back.
class TextureBudget {
public:
    explicit TextureBudget(std::size_t bytes = kTextureBudgetBytes);
    // Throws AssetError naming `what`, the bytes and the budget when `bytes` more would pass the budget.
    void Check(std::size_t bytes, const std::string& what) const;
    // Check, then counts the bytes as used.
    void Charge(std::size_t bytes, const std::string& what);
    std::size_t Used() const { return used_; }

private:
    std::size_t budget_;
    std::size_t used_ = 0;
};

// Sets the loaders on `assets` and puts the built-ins there. The textures it loads share one budget of
// `textureBudgetBytes`.
void RegisterRenderAssets(AssetCache& assets, Log& log, std::size_t textureBudgetBytes = kTextureBudgetBytes);

// Whether the bytes start with the PNG signature.
bool HasPngSignature(std::string_view bytes);

// Decodes a PNG file's bytes into a texture (unnamed, default sampling). Only PNG is decoded: anything else
// is refused by its signature before the decoder sees it. Throws AssetError starting with `what` when the
// bytes are not a readable PNG, the image is wider or taller than kMaxTextureSide, or its pixels would
// pass `budget` (when given; charged when the texture is made).
std::shared_ptr<Texture> DecodePngTexture(std::string_view bytes, const std::string& what,
                                          TextureBudget* budget = nullptr);

// Reads a PNG file (at most kMaxBinaryAssetBytes) into a texture named after the file's stem, with its
// sidecar's sampling; throws AssetError naming `name` as DecodePngTexture does, or when the file cannot be
// read. `budget`, when given, is charged with the texture's pixels.
std::shared_ptr<Texture> LoadPngTexture(const std::filesystem::path& file, const std::string& name, Log& log,
                                        TextureBudget* budget = nullptr);

// Reads a JSON file (at most kMaxJsonAssetBytes, nested at most kJsonDepthLimit levels); throws AssetError
// naming `name` when it is missing, past a limit or does not parse.
nlohmann::json ReadJsonAsset(const std::filesystem::path& file, const std::string& name);

}  // namespace engine
