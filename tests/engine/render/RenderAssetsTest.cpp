// The rendering layer's asset loaders: PNG textures and their sidecars, glTF meshes, material files.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <fstream>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

// A PNG chunk: its length, type, body and checksum.
std::string Chunk(const std::string& type, const std::string& body) {
    const auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const std::string typed = type + body;
    return be32(static_cast<std::uint32_t>(body.size())) + typed +
           be32(static_cast<std::uint32_t>(
               crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A 1 x 1 RGBA PNG whose image data is `inflated` zero bytes, compressed, and `tail` after its IDAT.
std::string OnePixelPng(std::size_t inflated, const std::string& tail = "") {
    const std::string raw(inflated, '\0');
    std::string packed(compressBound(static_cast<uLong>(raw.size())), '\0');
    uLongf size = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    const std::string ihdr("\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 13);
    return std::string(engine::kPngSignature) + Chunk("IHDR", ihdr) + Chunk("IDAT", packed) + tail +
           Chunk("IEND", "");
}

class RenderAssetsTest : public ::testing::Test {
protected:
    // Loading by type needs these loaders in the host's asset cache, so they are registered before
    // a test body runs.
    void SetUp() override { RegisterRenderAssets(assets(), host_.services().log); }
    AssetCache& assets() { return host_.services().assets; }

    // A 2 x 2 PNG: top row red, green; bottom row blue, white.
    void WritePng(const std::string& path) {
        // Four bytes per pixel, in the order the PNG stores its rows, top row first. The last
        // argument of the write call below is the row stride: 2 pixels * 4 bytes = 8.
        const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // stb does not create directories, so the parent folder has to exist before the write.
        std::filesystem::create_directories((host_.ContentRoot() / path).parent_path());
        ASSERT_TRUE(stbi_write_png((host_.ContentRoot() / path).string().c_str(), 2, 2, 4, px, 8));
    }
    TestHost host_;
};

TEST_F(RenderAssetsTest, APngLoadsWithRowZeroAtTheBottomAndTheDefaultSampling) {
    host_.WriteContent("textures/made.png", OnePixelPng(5));
    EXPECT_EQ(assets().Load<Texture>("textures/made.png")->Width(), 1) << "the test's own PNG does not load";
    WritePng("textures/toy.png");
    const auto t = assets().Load<Texture>("textures/toy.png");
    EXPECT_EQ(t->Name(), "toy");
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t->GetPixel32(1, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(t->Filter(), TextureFilter::Linear);
    EXPECT_EQ(t->Wrap(), TextureWrap::Repeat);
}

TEST_F(RenderAssetsTest, TheSidecarSetsFilterAndWrap) {
    WritePng("textures/toy.png");
    // The sidecar's name is the full image name with .json added, so the .png stays in it.
    host_.WriteContent("textures/toy.png.json", R"({"filter": "nearest", "wrap": "clamp"})");
    const auto t = assets().Load<Texture>("textures/toy.png");
    EXPECT_EQ(t->Filter(), TextureFilter::Nearest);
    EXPECT_EQ(t->Wrap(), TextureWrap::Clamp);
}

// The load still succeeds: the unknown filter name leaves the default in place, and the warning
// names the sidecar so that its author can find it.
TEST_F(RenderAssetsTest, ABadSidecarIsAWarningAndTheDefaultsStay) {
    WritePng("textures/toy.png");
    host_.WriteContent("textures/toy.png.json", R"({"filter": "blurry"})");
    const auto t = assets().Load<Texture>("textures/toy.png");
    EXPECT_EQ(t->Filter(), TextureFilter::Linear);
    EXPECT_TRUE(host_.LogLines().Contains(LogLevel::Warning, "toy.png.json"));
}

TEST_F(RenderAssetsTest, ASpriteSharesThePixelsOfTheTextureOfItsFile) {
    WritePng("sprites/bear.png");
    // At 2 pixels per unit the 2 x 2 image measures 2 / 2 = 1 world unit on each side.
    host_.WriteContent("sprites/bear.png.json", R"({"pixelsPerUnit": 2})");
    const auto s = assets().Load<Sprite>("sprites/bear.png");
    // The same path is loaded as two asset types. Comparing pointers shows that the sprite refers
    // to the cached texture and did not decode a second one.
    EXPECT_EQ(s->texture, assets().Load<Texture>("sprites/bear.png"));
    EXPECT_EQ(s->WorldSize(), Vec2(1, 1));
}

TEST_F(RenderAssetsTest, NotAPngIsAnAssetErrorNamingTheFile) {
    host_.WriteContent("textures/bad.png", "not an image");
    // Written out instead of EXPECT_THROW because the message is checked too. FAIL is reached when
    // nothing is thrown, and an exception of another type is not caught here and fails the test.
    try {
        assets().Load<Texture>("textures/bad.png");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("textures/bad.png"), std::string::npos);
    }
}

// Files in a texture's place that are not PNGs, or PNGs past the limits: refused before any pixel is decoded,
// naming the file. The decoder reads other formats too, whose hostile headers crash it.
TEST_F(RenderAssetsTest, AHostileImageIsRefusedNamingTheFileAndTheLimit) {
    const std::string pngSignature(engine::kPngSignature);
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
        bool tooWide = false;  // instead of the bytes, a PNG 8193 pixels wide
    } cases[] = {
        {"a PNM header that crashes the decoder", "P6\n66 332\n666\n", "is not a PNG"},
        {"a PNM header with a wild size", "P60\t32", "is not a PNG"},
        {"a GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), "is not a PNG"},
        {"a Radiance HDR", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n", "is not a PNG"},
        {"a Photoshop file", std::string("8BPS\x00\x01", 6), "is not a PNG"},
        {"an empty file", "", "is not a PNG"},
        {"the signature alone", pngSignature, "is not a readable PNG"},
        {"image data that inflates past its size", OnePixelPng(64 << 20),
         "its image data inflates to more than the 5 bytes its size needs"},
        {"a chunk longer than the file", OnePixelPng(5, std::string("\x7f\xff\xff\xf0IDAT", 8)),
         "its chunk 'IDAT' runs past the end of the file"},
        {"a PNG one pixel too wide", "", "is 8193 x 1 pixels, more than 8192 a side, the limit", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "icons/coin" + std::to_string(n++) + ".png";
        if (c.tooWide) {
            const std::vector<unsigned char> row(8193 * 4, 200);
            std::filesystem::create_directories((host_.ContentRoot() / path).parent_path());
            ASSERT_TRUE(
                stbi_write_png((host_.ContentRoot() / path).string().c_str(), 8193, 1, 4, row.data(), 0));
        } else {
            host_.WriteContent(path, c.bytes);
        }
        try {
            assets().Load<Texture>(path);
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Each 2 x 2 texture takes 16 bytes of the budget.
TEST_F(RenderAssetsTest, TexturesPastTheTotalBudgetAreRefusedNamingTheFileAndTheBudget) {
    RegisterRenderAssets(assets(), host_.services().log, 40);
    for (const char* path : {"a.png", "b.png", "c.png"}) WritePng(path);
    host_.WriteContent("bad.png", "P6\n66 332\n666\n");
    EXPECT_THROW(assets().Load<Texture>("bad.png"), AssetError);
    EXPECT_NO_THROW(assets().Load<Texture>("a.png"));
    EXPECT_NO_THROW(assets().Load<Sprite>("b.png")) << "a refused file took some of the budget";
    try {
        assets().Load<Texture>("c.png");
        FAIL() << "a third texture passed the budget";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("'c.png'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("40 bytes budget"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(assets().Load<Texture>("a.png")) << "a texture loaded once is not charged again";
}

TEST_F(RenderAssetsTest, AMaterialFileNamesItsShaderColourAndTexture) {
    WritePng("textures/toy.png");
    host_.WriteContent("materials/Toy.json",
                       R"({"shader": "unlit", "color": [1, 0.5, 0], "mainTexture": "textures/toy.png"})");
    const auto m = assets().Load<Material>("materials/Toy.json");
    EXPECT_EQ(m->Name(), "Toy");
    EXPECT_EQ(m->Kind(), ShaderKind::Unlit);
    // The file lists three channels, and the alpha is filled in as 1.
    EXPECT_EQ(m->GetColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m->MainTexture(), assets().Load<Texture>("textures/toy.png"));
}

// Unlike a bad filter in a sidecar, which is a warning, an unknown shader name stops the load.
TEST_F(RenderAssetsTest, AMaterialWithAnUnknownShaderKindIsRefused) {
    host_.WriteContent("materials/Odd.json", R"({"shader": "glossy"})");
    EXPECT_THROW(assets().Load<Material>("materials/Odd.json"), AssetError);
}

// One triangle (0,0,0) (1,0,0) (0,1,0), counter-clockwise seen from +z as glTF has it, uvs at the
// corners, in an embedded buffer.
constexpr const char* kTriangleGltf = R"({
  "asset": {"version": "2.0"},
  "buffers": [{"byteLength": 60, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"}],
  "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}}]}]
})";

TEST_F(RenderAssetsTest, AGltfMeshIsMirroredIntoTheLeftHandedWorld) {
    // The buffer holds three positions of 3 floats (36 bytes), then three uvs of 2 floats (24
    // bytes), 60 in all. There is no index accessor, so the corners are taken in order 0, 1, 2,
    // and no normals, so the loader has to compute them.
    host_.WriteContent("models/tri.gltf", kTriangleGltf);
    const auto m = assets().Load<Mesh>("models/tri.gltf");
    EXPECT_EQ(m->Name(), "Tri");
    ASSERT_EQ(m->Vertices().size(), 3u);
    // Mirroring negates x, so the corner at (1, 0, 0) moves to (-1, 0, 0).
    EXPECT_EQ(m->Vertices()[1], Vec3(-1, 0, 0));
    EXPECT_EQ(m->Uvs()[0], Vec2(0, 1));                              // v flipped
    // Mirroring one axis turns the triangle's winding around, so the last two indices are swapped
    // to keep its front. With corners (0,0,0), (0,1,0), (-1,0,0) the cross product of the edges is
    // (0, 0, 1), the normal expected below.
    ASSERT_EQ(m->Indices(), (std::vector<std::uint32_t>{0, 2, 1}));  // winding reversed
    // Recomputed normals point out of the front, which glTF faced toward +z.
    EXPECT_NEAR(m->Normals()[0].z, 1.0f, 1e-6);
}

TEST_F(RenderAssetsTest, BuiltInMeshesNeedNoFiles) {
    const auto cube = assets().Load<Mesh>("builtin/Cube.mesh");
    // Six faces of two triangles each.
    EXPECT_EQ(cube->TriangleCount(), 12u);
    Vec3 lo, hi;
    cube->Bounds(lo, hi);
    EXPECT_EQ(lo, Vec3(-0.5f));
    EXPECT_EQ(hi, Vec3(0.5f));
    // Clockwise fronts: the normal of every face points away from the centre.
    Mesh check = *cube;
    // Done on a copy, since the loaded mesh is shared and const. Recomputing derives the normals
    // from the winding, so a face wound the wrong way shows up even if the stored normals were
    // right.
    check.RecalculateNormals();
    // The cube is centred on the origin, so a vertex position doubles as a direction away from the
    // centre. For corner (0.5, 0.5, 0.5) and normal (1, 0, 0) the product is 0.5; a reversed face
    // would give -0.5.
    for (std::size_t i = 0; i < check.Vertices().size(); ++i)
        EXPECT_GT(glm::dot(check.Normals()[i], check.Vertices()[i]), 0.0f);
}

}  // namespace
}  // namespace engine::test
