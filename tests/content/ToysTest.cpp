// The soft toys: every order can be painted from the orbit camera, the textures use palette colours
// only, and the models have the shape the workbench and the painter rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/content/ContentPaths.h"
#include "tools/kit/Catalogue.h"
#include "tools/kit/Glb.h"
#include "tools/kit/Reachability.h"
#include "tools/kit/ToyKit.h"

namespace kit = swirlkit::kit;
using namespace content_test;

namespace {

kit::Catalogue Load() {
    return kit::LoadCatalogue(kSource / "assets/palettes.json", kSource / "assets/toys.json");
}

nlohmann::json PalettesJson() {
    return ReadJson(kSource / "assets/palettes.json");
}

// A one-part toy (a ball) plus whatever parts a case adds, all worn as region "paint" in red.
nlohmann::json BallToy(const std::vector<nlohmann::json>& extraParts) {
    const nlohmann::json body = {{"name", "body"},
                                 {"center", {0, 0.5, 0}},
                                 {"radii", {0.4, 0.4, 0.4}},
                                 {"rect", {0, 0, 16, 4}},
                                 {"region", "paint"}};
    nlohmann::json parts = nlohmann::json::array({body});
    for (const auto& p : extraParts) parts.push_back(p);
    nlohmann::json toy = {{"index", 0}, {"name", "ball"}, {"title", "Ball"}, {"price", 1}, {"parts", parts}};
    toy["colors"]["paint"] = {0, 2};
    nlohmann::json catalogue = {{"textureWidth", 16}, {"unpainted", "#d2c9bb"}, {"background", {0, 0}}};
    catalogue["toys"] = nlohmann::json::array({toy});
    return catalogue;
}

}  // namespace

TEST(Toys, EveryTexelOfEveryOrderCanBePainted) {
    const auto catalogue = Load();
    ASSERT_GE(catalogue.toys.size(), 12u);
    for (const auto& toy : catalogue.toys) {
        SCOPED_TRACE(toy.name);
        // The check throws both for texels that no ray reaches and for a toy that matches its
        // order unpainted, so each toy must pass both.
        EXPECT_NO_THROW(kit::BuildCheckedToy(toy, catalogue));
    }
}

TEST(Toys, TexelsOnAHiddenSurfaceAreReportedByPosition) {
    // A bead held wholly inside the ball by fixed latitudes: its texels exist but no ray reaches them.
    const nlohmann::json bead = {{"name", "bead"},        {"center", {0, 0.5, 0}}, {"radii", {0.1, 0.1, 0.1}},
                                 {"rect", {0, 15, 1, 1}}, {"region", "paint"},     {"latitudes", {-90, 90}}};
    const auto c = kit::ParseCatalogue(PalettesJson(), BallToy({bead}), "test");
    try {
        kit::BuildCheckedToy(c.toys[0], c);
        FAIL() << "the hidden bead was not reported";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), (kit::DescribeUnreachable("ball", {{0, 15}})).c_str());
    }
}

TEST(Toys, APartWhollyInsideAnotherIsRefusedByName) {
    const nlohmann::json bead = {{"name", "bead"},
                                 {"center", {0, 0.5, 0}},
                                 {"radii", {0.1, 0.1, 0.1}},
                                 {"rect", {0, 15, 2, 1}},
                                 {"region", "paint"}};
    const auto c = kit::ParseCatalogue(PalettesJson(), BallToy({bead}), "test");
    EXPECT_THROW(
        {
            try {
                kit::BuildToyModel(c.toys[0], 16);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("\"bead\" lies wholly inside"), std::string::npos)
                    << e.what();
                throw;
            }
        },
        std::runtime_error);
}

TEST(Toys, AToyWhoseUnpaintedTextureWouldPassIsRefused) {
    // The ball wears half the columns of its texture: the other half matches every order unpainted.
    auto j = BallToy({});
    // The body now covers 8 of 16 columns, which is where the 50 % in the expected message comes
    // from.
    j["toys"][0]["parts"][0]["rect"] = {0, 0, 8, 4};
    const auto c = kit::ParseCatalogue(PalettesJson(), j, "test");
    try {
        kit::BuildCheckedToy(c.toys[0], c);
        FAIL() << "a toy that pays unpainted was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ball: the unpainted toy already matches its order at 50 %"),
                  std::string::npos)
            << e.what();
    }
}

TEST(Toys, AnUnpaintedToneThatAPaletteHoldsIsRefused) {
    auto j = BallToy({});
    // The tone is copied from the palette file itself, so the clash remains when the palettes are
    // retuned. Parsing alone must refuse it, before any toy is built.
    j["unpainted"] = PalettesJson()["palettes"][2]["colors"][3];
    EXPECT_THROW(kit::ParseCatalogue(PalettesJson(), j, "test"), kit::CatalogueError);
}

TEST(Toys, PartsSharingTexelsAreRefused) {
    const nlohmann::json ear = {{"name", "ear"},
                                {"center", {0, 0.9, 0}},
                                {"radii", {0.1, 0.1, 0.1}},
                                {"rect", {2, 3, 2, 1}},
                                {"region", "paint"}};
    const auto c = kit::ParseCatalogue(PalettesJson(), BallToy({ear}), "test");
    EXPECT_THROW(kit::PaintToy(c.toys[0], c), std::runtime_error);
}

TEST(Toys, PainterRuleTruncatesTowardZero) {
    struct Case {
        glm::vec2 uv;
        int size, texel;
    };
    // A texel is row * width + column: u 0.5 and v 0.25 at size 64 give column 32 and row 16, so
    // 1056. At 0.999 the product 63.9 is cut to 63, not rounded up to 64. A u of 1.0 at size 16
    // gives column 16, one past the end, and so -1.
    for (const Case& c : {Case{{0.5f, 0.25f}, 64, 16 * 64 + 32}, Case{{0.999f, 0.999f}, 64, 63 * 64 + 63},
                          Case{{0.0f, 0.0f}, 16, 0}, Case{{1.0f, 0.5f}, 16, -1}}) {
        EXPECT_EQ(kit::PainterTexel(c.uv, c.size, c.size), c.texel) << c.uv.x << ", " << c.uv.y;
    }
}

TEST(Toys, FinishedTexturesUsePaletteColoursOnlyAndStarterToysThePlayersPalette) {
    const auto catalogue = Load();
    // Colours are held without alpha, which is checked on its own below; starter holds palette 0
    // only.
    std::set<std::tuple<int, int, int>> all, starter;
    for (std::size_t p = 0; p < catalogue.palettes.size(); ++p)
        for (const auto& c : catalogue.palettes[p].colors) {
            all.insert({c.r, c.g, c.b});
            if (p == 0) starter.insert({c.r, c.g, c.b});
        }
    for (const auto& toy : catalogue.toys) {
        SCOPED_TRACE(toy.name);
        const auto full = kit::DecodePng(ReadBytes(kBuilt / kit::PathsOf(toy).fullTexture));
        // Toys 7 to 9 may use only the colours of palette 0, the others those of any palette.
        const bool owned = toy.index >= 7 && toy.index <= 9;
        for (const auto& px : full.Pixels()) {
            EXPECT_EQ(px.a, 255);
            EXPECT_TRUE((owned ? starter : all).count({px.r, px.g, px.b})) << kit::Hex(px);
        }
    }
}

TEST(Toys, PalettesAreSixOrMoreOfEightDistinctColours) {
    const auto catalogue = Load();
    ASSERT_GE(catalogue.palettes.size(), 6u);
    std::set<std::string> seen;
    for (const auto& p : catalogue.palettes) {
        EXPECT_EQ(p.colors.size(), 8u) << p.name;
        for (const auto& c : p.colors)
            EXPECT_TRUE(seen.insert(kit::Hex(c)).second) << p.name << " repeats " << kit::Hex(c);
    }
}

TEST(Toys, WorkbenchModelsHaveTheDefaultChildThePainterNeeds) {
    for (const auto& toy : Load().toys) {
        SCOPED_TRACE(toy.name);
        const auto t = ReadJson(kBuilt / kit::PathsOf(toy).model);
        const auto& def = t.at("children").at(0);
        EXPECT_EQ(def.at("name"), "default");
        EXPECT_EQ(def.at("tag"), "Paintable");
        EXPECT_EQ(def.at("layer"), "Painable");
        std::set<std::string> types;
        for (const auto& c : def.at("components")) types.insert(c.at("type").get<std::string>());
        EXPECT_EQ(types, (std::set<std::string>{"MeshFilter", "MeshRenderer", "MeshCollider"}));
        for (const auto& c : def.at("components")) {
            if (c.at("type") == "MeshCollider") {
                EXPECT_EQ(c.at("fields").at("sharedMesh").at("asset"), kit::PathsOf(toy).touchMesh);
            }
        }
    }
}

namespace {

// The texels that only fixed parts wear.
std::set<int> FixedTexels(const kit::ToyDef& toy, int width) {
    std::set<int> out;
    for (const auto& p : toy.parts)
        if (p.fixed)
            for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
                for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) out.insert(y * width + x);
    return out;
}

// The painter's texel of every triangle's centre.
std::vector<int> TriangleTexels(const kit::KitMesh& mesh, int width, int height) {
    std::vector<int> out;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const auto* i = &mesh.indices[t * 3];
        out.push_back(
            kit::PainterTexel((mesh.uvs[i[0]] + mesh.uvs[i[1]] + mesh.uvs[i[2]]) / 3.0f, width, height));
    }
    return out;
}

}  // namespace

// The shipped files: the collider's mesh wears no texel of an eye or a nose, the mesh that shows wears
// every one, and the order asks for them as the unpainted toy already has them.
TEST(Toys, EyesAndNosesShowButNoStrokeCanReachThem) {
    const auto catalogue = Load();
    for (const auto& toy : catalogue.toys) {
        SCOPED_TRACE(toy.name);
        int eyes = 0;
        for (const auto& p : toy.parts) {
            if (p.name == "eye" || p.name == "nose" || p.name == "nostril") {
                EXPECT_TRUE(p.fixed) << p.name;
            }
            eyes += p.name == "eye";
        }
        EXPECT_EQ(eyes, 2);
        const auto paths = kit::PathsOf(toy);
        const auto empty = kit::DecodePng(ReadBytes(kBuilt / paths.emptyTexture));
        const auto full = kit::DecodePng(ReadBytes(kBuilt / paths.fullTexture));
        const int w = full.Width(), h = full.Height();
        const auto fixed = FixedTexels(toy, w);
        ASSERT_FALSE(fixed.empty());
        for (int texel : fixed)
            EXPECT_TRUE(empty.At(texel % w, texel / w) == full.At(texel % w, texel / w)) << texel;
        const auto glb = ReadBytes(kBuilt / paths.mesh);
        const auto touchBytes = ReadBytes(kBuilt / paths.touchMesh);
        const auto touch = kit::DecodeGltfPrefix(std::string(touchBytes.begin(), touchBytes.end()), glb);
        for (int texel : TriangleTexels(touch, w, h)) {
            EXPECT_GE(texel, 0);
            EXPECT_FALSE(fixed.count(texel)) << "the collider wears texel " << texel;
        }
        const auto shown = TriangleTexels(kit::DecodeGlb(glb), w, h);
        for (int texel : fixed) EXPECT_NE(std::find(shown.begin(), shown.end(), texel), shown.end()) << texel;
    }
}

// A fixed bead on the ball's front: ordered in a colour the unpainted toy lacks, it is printed rather than
// asked of the painter; it is left out of what the ray meets, and hides nothing of the ball from it.
TEST(Toys, AFixedPartIsPrintedAndLeftOutOfWhatTheRayMeets) {
    const nlohmann::json bead = {
        {"name", "bead"},        {"center", {0, 0.5, -0.38}}, {"radii", {0.12, 0.12, 0.06}},
        {"rect", {15, 0, 1, 1}}, {"region", "bead"},          {"fixed", true}};
    auto j = BallToy({bead});
    j["toys"][0]["parts"][0]["rect"] = {0, 0, 15, 4};
    j["toys"][0]["colors"]["bead"] = {0, 1};
    const auto c = kit::ParseCatalogue(PalettesJson(), j, "test");
    const kit::BuiltToy b = kit::BuildCheckedToy(c.toys[0], c);
    constexpr int kBead = 15;
    EXPECT_TRUE(b.textures.empty.At(kBead, 0) == c.Color({0, 1}));
    EXPECT_TRUE(b.textures.finished.At(kBead, 0) == c.Color({0, 1}));
    const auto touch = TriangleTexels(b.model.touch, 16, 4), shown = TriangleTexels(b.model.mesh, 16, 4);
    EXPECT_EQ(std::count(touch.begin(), touch.end(), kBead), 0);
    EXPECT_GT(std::count(shown.begin(), shown.end(), kBead), 0);
    EXPECT_LT(b.model.touch.TriangleCount(), b.model.mesh.TriangleCount());
    // Straight at the bead from the front: the ray meets the ball behind it.
    const kit::RayMesh rays(b.model.touch);
    const kit::RayHit hit = rays.Cast({0.0f, 0.5f, -3.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_GE(hit.triangle, 0);
    EXPECT_NE(kit::PainterTexel(hit.uv, 16, 4), kBead);
    EXPECT_NEAR(hit.distance, 3.0f - 0.4f, 0.02f);
}

TEST(Toys, AToyWhosePartsAreAllFixedIsRefused) {
    auto j = BallToy({});
    j["toys"][0]["parts"][0]["fixed"] = true;
    EXPECT_THROW(kit::ParseCatalogue(PalettesJson(), j, "test"), kit::CatalogueError);
}

TEST(Toys, SkinsHaveAnArmatureOfThreeToSixBonesWithRigidBodies) {
    for (const auto& toy : Load().toys) {
        SCOPED_TRACE(toy.name);
        const auto t = ReadJson(kBuilt / kit::PathsOf(toy).skin);
        EXPECT_EQ(t.at("components").at(0).at("type"), "SkinModel");
        const auto& armature = t.at("children").at(0);
        ASSERT_EQ(armature.at("name"), "Armature");
        const auto& bones = armature.at("children");
        EXPECT_GE(bones.size(), 3u);
        EXPECT_LE(bones.size(), 6u);
        for (const auto& b : bones)
            EXPECT_EQ(b.at("components").at(0).at("type"), "RigidBody") << b.at("name");
    }
}

// The file keeps the mesh as 16-bit integers: every vertex within half a step of where the generator put
// it (a step is 1/32767 of half the extent along each axis), and a mesh read back is stored unchanged
// (its normals but for float rounding), so that what the kit checks is what the game gets.
TEST(Toys, ModelsRoundTripThroughTheFileFormat) {
    const auto catalogue = Load();
    const auto model = kit::BuildToyModel(catalogue.toys[7], catalogue.textureWidth);
    const auto back = kit::DecodeGlb(kit::EncodeGlb(model.mesh, "bear"));
    ASSERT_EQ(back.positions.size(), model.mesh.positions.size());
    EXPECT_EQ(back.indices, model.mesh.indices);
    glm::vec3 lo, hi;
    model.mesh.Bounds(lo, hi);
    const glm::vec3 step = (hi - lo) * 0.5f / 32767.0f;
    for (std::size_t i = 0; i < back.positions.size(); ++i) {
        const glm::vec3 off = glm::abs(back.positions[i] - model.mesh.positions[i]);
        ASSERT_TRUE(glm::all(glm::lessThanEqual(off, step * 0.5f + 1e-6f))) << "vertex " << i;
        ASSERT_GT(glm::dot(back.normals[i], glm::normalize(model.mesh.normals[i])), 0.9999f)
            << "normal " << i;
        ASSERT_LT(glm::length(back.uvs[i] - model.mesh.uvs[i]), 1.0f / 65535.0f) << "uv " << i;
    }
    const auto again = kit::AsStored(back);
    EXPECT_EQ(again.positions, back.positions);
    EXPECT_EQ(again.uvs, back.uvs);
    EXPECT_EQ(again.indices, back.indices);
    ASSERT_EQ(again.normals.size(), back.normals.size());
    for (std::size_t i = 0; i < back.normals.size(); ++i)
        ASSERT_GT(glm::dot(again.normals[i], back.normals[i]), 0.999999f) << "normal " << i;
}

// Vertices equal once rounded are stored once; indices take 16 bits while the vertices fit and 32 beyond,
// and either way every triangle comes back with its corners.
TEST(Toys, StoredMeshesMergeEqualVerticesAndWidenIndicesWhenNeeded) {
    const struct {
        const char* what;
        std::size_t quads;
        bool twins;  // each quad's corners added twice over, as separate vertices
        std::size_t vertices;
    } cases[] = {
        {"a small mesh", 4, false, 16}, {"twin corners", 4, true, 16}, {"past 16 bits", 20000, false, 80000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::KitMesh m;
        for (std::size_t q = 0; q < c.quads; ++q) {
            const float x = static_cast<float>(q);
            std::uint32_t v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = m.AddVertex({x + static_cast<float>(k & 1), static_cast<float>(k >> 1), 0.0f},
                                   {0, 0, -1}, {static_cast<float>(q) / static_cast<float>(c.quads), 0.5f});
            if (c.twins)
                for (int k = 0; k < 4; ++k) m.AddVertex(m.positions[v[k]], m.normals[v[k]], m.uvs[v[k]]);
            m.indices.insert(m.indices.end(), {v[0], v[2], v[1], v[1], v[2], v[3]});
            if (c.twins) m.indices.insert(m.indices.end(), {v[0] + 4, v[2] + 4, v[1] + 4});
        }
        const auto back = kit::AsStored(m);
        EXPECT_EQ(back.positions.size(), c.vertices);
        ASSERT_EQ(back.indices.size(), m.indices.size());
        glm::vec3 lo, hi;
        m.Bounds(lo, hi);
        const glm::vec3 step = (hi - lo) / 65534.0f + 1e-6f;
        for (std::size_t i = 0; i < m.indices.size(); ++i) {
            const glm::vec3 off = glm::abs(back.positions[back.indices[i]] - m.positions[m.indices[i]]);
            ASSERT_TRUE(glm::all(glm::lessThanEqual(off, step))) << "index " << i;
        }
    }
}
