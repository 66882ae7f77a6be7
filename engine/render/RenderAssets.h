#pragma once
// Registers the loaders of the rendering layer's assets with the asset cache, and the built-in assets.
// These load CPU data only, so headless runs get the same textures and meshes as windowed ones.
//   Texture        *.png (8-bit RGBA; rows flipped so that row 0 is the bottom). An optional sidecar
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
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AssetCache;
class Log;
class Texture;

void RegisterRenderAssets(AssetCache& assets, Log& log);

// The widest and tallest image a texture may load, in pixels (a 8192 x 8192 texture takes 256 MiB).
inline constexpr int kMaxTextureSide = 8192;

// Reads a PNG into a texture; throws AssetError naming `name` when the file is not a readable image or is
// wider or taller than kMaxTextureSide.
std::shared_ptr<Texture> LoadPngTexture(const std::filesystem::path& file, const std::string& name, Log& log);

// Reads a JSON file (at most kMaxJsonAssetBytes, nested at most kJsonDepthLimit levels); throws AssetError
// naming `name` when it is missing, past a limit or does not parse.
nlohmann::json ReadJsonAsset(const std::filesystem::path& file, const std::string& name);

}  // namespace engine
