// Every asset and template that a content file names exists in the build's content tree and loads
// through the game's own loaders (meshes, textures, clips, templates).
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/render/GltfMesh.h"
#include "engine/render/RenderAssets.h"
#include "tests/content/ContentPaths.h"
#include "tools/kit/Glb.h"
#include "tools/kit/ToyKit.h"

using namespace content_test;
namespace fs = std::filesystem;

namespace {

// Paths named by {"asset": p}, {"template": p} and a material's "mainTexture": p.
void Collect(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const char* key : {"asset", "template", "mainTexture"})
            if (j.contains(key) && j.at(key).is_string()) out.insert(j.at(key).get<std::string>());
        for (const auto& [k, v] : j.items()) Collect(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) Collect(v, out);
    }
}

std::set<std::string> NamedAssets() {
    std::set<std::string> named;
    for (const auto& root : {kSource, kBuilt})
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".json" &&
                e.path().filename() != "manifest.json")
                Collect(ReadJson(e.path()), named);
    return named;
}

void LoadAsset(const std::string& path, engine::Log& log) {
    const fs::path file = kBuilt / path;
    const auto ext = file.extension();
    if (ext == ".glb" || ext == ".gltf")
        EXPECT_GT(engine::LoadGltfMesh(file, path).TriangleCount(), 0u);
    else if (ext == ".png")
        EXPECT_GT(engine::LoadPngTexture(file, path, log)->Width(), 0);
    else if (ext == ".wav" || ext == ".ogg")
        EXPECT_GT(engine::AudioClip::Load(file, path).length, 0.0f);
    else if (ext == ".json")
        EXPECT_TRUE(ReadJson(file).is_object());
    else
        ADD_FAILURE() << "unexpected kind of asset";
}

}  // namespace

TEST(Assets, EverythingNamedExistsAndLoads) {
    const auto named = NamedAssets();
    ASSERT_GT(named.size(), 100u);
    engine::Log log;
    for (const auto& path : named) {
        SCOPED_TRACE(path);
        if (path.rfind("builtin/", 0) == 0) continue;
        ASSERT_TRUE(fs::is_regular_file(kBuilt / path)) << "missing from " << kBuilt;
        LoadAsset(path, log);
    }
}

TEST(Assets, ToyMeshesKeepTheirTextureCoordinatesThroughTheGameLoader) {
    // The game's loader mirrors glTF back into the left-handed world; the painter's texel of a vertex
    // must come out where the generator put it.
    const auto mesh = engine::LoadGltfMesh(kBuilt / "assets/toys/bear.glb", "bear");
    ASSERT_FALSE(mesh.Uvs().empty());
    for (const auto& uv : mesh.Uvs()) {
        EXPECT_GT(uv.x, 0.0f);
        EXPECT_LT(uv.x, 1.0f);
        EXPECT_GT(uv.y, 0.0f);
        EXPECT_LT(uv.y, 1.0f);
    }
    engine::Vec3 lo, hi;
    mesh.Bounds(lo, hi);
    EXPECT_NEAR(lo.y, 0.0f, 0.03f);
    EXPECT_GT(hi.y, 0.9f);
    EXPECT_LT(lo.z, -0.25f);  // the face looks toward -z
}

TEST(Assets, TexturesCarryTheirSamplingRule) {
    engine::Log log;
    const auto toy = engine::LoadPngTexture(kBuilt / "assets/toys/bear_paint.png", "bear_paint", log);
    EXPECT_EQ(toy->Filter(), engine::TextureFilter::Nearest);
    EXPECT_EQ(toy->Width(), 16);
    const auto ring = engine::LoadPngTexture(kBuilt / "assets/rings/classic_0.png", "classic_0", log);
    EXPECT_EQ(ring->Wrap(), engine::TextureWrap::Repeat);
}

// The stored meshes are integers that the file's node scales back; the game's loader must come out where
// the kit's own reading (on which the kit checked every texel) does, for the whole mesh and for the
// collider's mesh that reads the first triangles of the same file.
TEST(Assets, TheGameLoaderReadsTheStoredMeshesAsTheKitDoes) {
    const auto catalogue =
        swirlkit::kit::LoadCatalogue(kSource / "assets/palettes.json", kSource / "assets/toys.json");
    const auto paths = swirlkit::kit::PathsOf(catalogue.toys.front());
    const auto glb = ReadBytes(kBuilt / paths.mesh);
    const std::string touchText = [&] {
        const auto bytes = ReadBytes(kBuilt / paths.touchMesh);
        return std::string(bytes.begin(), bytes.end());
    }();
    const struct {
        std::string path;
        swirlkit::kit::KitMesh kit;
    } cases[] = {{paths.mesh, swirlkit::kit::DecodeGlb(glb)},
                 {paths.touchMesh, swirlkit::kit::DecodeGltfPrefix(touchText, glb)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto mesh = engine::LoadGltfMesh(kBuilt / c.path, c.path);
        ASSERT_EQ(mesh.Vertices().size(), c.kit.positions.size());
        ASSERT_EQ(mesh.Indices(), c.kit.indices);
        for (std::size_t i = 0; i < c.kit.positions.size(); ++i) {
            ASSERT_LT(glm::length(mesh.Vertices()[i] - c.kit.positions[i]), 1e-5f) << "vertex " << i;
            ASSERT_LT(glm::length(mesh.Normals()[i] - glm::normalize(c.kit.normals[i])), 1e-4f)
                << "normal " << i;
            ASSERT_LT(glm::length(mesh.Uvs()[i] - c.kit.uvs[i]), 1e-6f) << "uv " << i;
        }
    }
    EXPECT_LT(cases[1].kit.indices.size(), cases[0].kit.indices.size())
        << "the collider's mesh keeps the eyes";
}
