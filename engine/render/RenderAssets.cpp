#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Font.h"
#include "engine/render/GltfMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Sprite.h"
#include "engine/render/Timeline.h"
#include "engine/scene/AssetCache.h"

namespace engine {

namespace fs = std::filesystem;

// Only parse errors are converted here; whatever ReadAssetFile throws passes through as it is.
nlohmann::json ReadJsonAsset(const fs::path& file, const std::string& name) {
    const std::string what = "asset '" + name + "'";
    try {
        return ParseJsonText(ReadAssetFile(file, what, kMaxJsonAssetBytes), what);
    } catch (const JsonTextError& e) {
        throw AssetError(e.what());
    }
}

// Runs a loader and turns any failure into an AssetError that names the asset.
template <class F>
static auto Named(const std::string& name, F&& load) {
    try {
        return load();
    } catch (const AssetError&) {
        // Rethrown unchanged so that an error from a nested load, say a material's texture, is not
        // wrapped a second time under the outer asset's name.
        throw;
    } catch (const std::exception& e) {
        throw AssetError("asset '" + name + "': " + e.what());
    }
}

// Drops the folder and the last extension: "materials/x.json" becomes "x".
static std::string Stem(const std::string& name) {
    return fs::path(name).stem().string();
}

// Accepts both ways of writing a reference, "a.png" and {"asset": "a.png"}; anything else throws
// with a preview of the value found.
static std::string AssetPathOf(const nlohmann::json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.contains("asset") && j.at("asset").is_string())
        return j.at("asset").get<std::string>();
    throw std::runtime_error("expected a path or {\"asset\": path}, found " + JsonPreview(j));
}

static std::shared_ptr<Shader> LoadShader(const fs::path& file, const std::string& name) {
    const nlohmann::json j = ReadJsonAsset(file, name);
    auto s = std::make_shared<Shader>();
    s->name = Stem(name);
    // A shader file without "kind" is lit, and one without "combine" gets an empty string.
    s->kind = ParseShaderKind(j.value("kind", "lit"));
    s->combine = j.value("combine", "");
    return s;
}

static std::shared_ptr<Shader> MaterialShader(const nlohmann::json& j, AssetCache& assets) {
    // A bare string is a built-in kind, not a path. A shader file must therefore be given in the
    // object form, although AssetPathOf would also take a string.
    if (j.is_string()) return Shader::Builtin(ParseShaderKind(j.get<std::string>()));
    return assets.Load<Shader>(AssetPathOf(j));
}

static std::shared_ptr<Material> LoadMaterial(const fs::path& file, const std::string& name,
                                              AssetCache& assets, Log& log) {
    const nlohmann::json j = ReadJsonAsset(file, name);
    // Without a "shader" key the Material is constructed with a null shader.
    auto m =
        std::make_shared<Material>(j.contains("shader") ? MaterialShader(j.at("shader"), assets) : nullptr);
    m->SetName(Stem(name));
    if (j.contains("color")) {
        const auto& c = j.at("color");
        // Checked before indexing below. Three numbers give an opaque colour: [1, 0, 0] becomes
        // (1, 0, 0, 1).
        if (!c.is_array() || c.size() < 3 || c.size() > 4)
            throw std::runtime_error("\"color\" must be [r, g, b] or [r, g, b, a]");
        m->SetColor({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                     c.size() == 4 ? c[3].get<float>() : 1.0f});
    }
    // An explicit null counts the same as leaving the key out.
    if (j.contains("mainTexture") && !j.at("mainTexture").is_null())
        m->SetMainTexture(assets.Load<Texture>(AssetPathOf(j.at("mainTexture"))));
    m->transparent = j.value("transparent", false);
    m->doubleSided = j.value("doubleSided", false);
    // A misspelt key, such as "colour", is only warned about, so the material still loads with
    // that setting at its default.
    for (const auto& [key, value] : j.items())
        if (key != "shader" && key != "color" && key != "mainTexture" && key != "transparent" &&
            key != "doubleSided")
            log.Warning("material '" + name + "': unknown key \"" + key + "\" ignored");
    return m;
}

static std::shared_ptr<Sprite> LoadSprite(const fs::path& file, const std::string& name, AssetCache& assets) {
    // The sprite has no pixels of its own: it asks the cache for the Texture of the same name, and
    // a failure there fails the sprite too.
    auto texture = assets.Load<Texture>(name);
    float ppu = 100.0f;
    Vec2 pivot(0.5f);
    fs::path side = file;
    side += ".json";
    std::error_code ec;
    if (fs::exists(side, ec)) {
        try {
            const nlohmann::json j = ReadJsonAsset(side, name + ".json");
            // Falls back to the value set above, so a sidecar that only sets texture options
            // leaves the sprite at 100 pixels per unit.
            ppu = j.value("pixelsPerUnit", ppu);
            if (j.contains("pivot"))
                pivot = {j.at("pivot").at(0).get<float>(), j.at("pivot").at(1).get<float>()};
        } catch (const std::exception&) {
            // The texture loader has already warned about this sidecar.
        }
    }
    auto s = std::make_shared<Sprite>(std::move(texture), ppu, pivot);
    s->name = Stem(name);
    return s;
}

static std::shared_ptr<Font> LoadFont(const fs::path& file, const std::string& name) {
    const std::string bytes = ReadAssetFile(file, "font '" + name + "'", kMaxBinaryAssetBytes);
    auto f = std::make_shared<Font>();
    f->name = Stem(name);
    f->bytes.assign(bytes.begin(), bytes.end());
    // Only the length is checked; the bytes are kept as they are and not parsed here.
    if (f->bytes.size() < 12) throw AssetError("font '" + name + "' is empty or truncated");
    return f;
}

static void PutBuiltins(AssetCache& assets) {
    assets.Put("builtin/Cube.mesh", std::make_shared<Mesh>(MakeCube()));
    assets.Put("builtin/Quad.mesh", std::make_shared<Mesh>(MakeQuad()));
    assets.Put("builtin/Sphere.mesh", std::make_shared<Mesh>(MakeSphere()));
    assets.Put("builtin/Lit.shader", Shader::Builtin(ShaderKind::Lit));
    assets.Put("builtin/Unlit.shader", Shader::Builtin(ShaderKind::Unlit));
    auto mean = Shader::Builtin(ShaderKind::FourTap);
    mean->name = "FourTapMean";
    assets.Put("builtin/FourTapMean.shader", mean);
}

void RegisterRenderAssets(AssetCache& assets, Log& log, std::size_t textureBudgetBytes) {
    AssetCache* cache = &assets;
    Log* out = &log;
    auto budget = std::make_shared<TextureBudget>(textureBudgetBytes);
    assets.SetLoader<Texture>([out, budget](const fs::path& f, const std::string& n) {
        return LoadPngTexture(f, n, *out, budget.get());
    });
    assets.SetLoader<Sprite>([cache](const fs::path& f, const std::string& n) {
        return Named(n, [&] { return LoadSprite(f, n, *cache); });
    });
    assets.SetLoader<Mesh>([](const fs::path& f, const std::string& n) {
        return Named(n, [&] { return std::make_shared<Mesh>(LoadGltfMesh(f, n)); });
    });
    assets.SetLoader<Material>([cache, out](const fs::path& f, const std::string& n) {
        return Named(n, [&] { return LoadMaterial(f, n, *cache, *out); });
    });
    assets.SetLoader<Shader>(
        [](const fs::path& f, const std::string& n) { return Named(n, [&] { return LoadShader(f, n); }); });
    assets.SetLoader<Font>([](const fs::path& f, const std::string& n) { return LoadFont(f, n); });
    assets.SetLoader<AnimationClip>([](const fs::path& f, const std::string& n) {
        return Named(n, [&] {
            return std::make_shared<AnimationClip>(AnimationClip::Parse(ReadJsonAsset(f, n), Stem(n)));
        });
    });
    assets.SetLoader<Timeline>([cache](const fs::path& f, const std::string& n) {
        return Named(n, [&] {
            return std::make_shared<Timeline>(Timeline::Parse(ReadJsonAsset(f, n), Stem(n), *cache));
        });
    });
    PutBuiltins(assets);
}

}  // namespace engine
