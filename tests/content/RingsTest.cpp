// The tower's rings: black spots are exactly opaque black where the layout says and nowhere else, the
// pieces match the sectors, and the splash stamps are soft and small.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/GltfMesh.h"
#include "tests/content/ContentPaths.h"
#include "tools/kit/BallDropKit.h"
#include "tools/kit/RingKit.h"

namespace kit = swirlkit::kit;
using namespace content_test;

namespace {

std::vector<kit::RingForm> Forms() {
    return kit::LoadRingForms(kSource / "assets/rings.json");
}

// Texture names are lower case: a form named "Classic" with k = 0 gives "classic_0". The cast to
// unsigned char is needed because tolower is undefined for negative values other than EOF.
std::string Stem(const kit::RingForm& f, std::size_t k) {
    std::string s = f.name;
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s + "_" + std::to_string(k);
}

}  // namespace

TEST(Rings, TwoOrMoreFormsOfThreeOrMoreTemplates) {
    const auto forms = Forms();
    ASSERT_GE(forms.size(), 2u);
    for (const auto& f : forms) EXPECT_GE(f.templates.size(), 3u) << f.name;
}

TEST(Rings, BlackSpotsAreExactlyOpaqueBlackAndOnlyWhereTheLayoutSays) {
    for (const auto& f : Forms())
        for (std::size_t k = 0; k < f.templates.size(); ++k) {
            SCOPED_TRACE(Stem(f, k));
            const auto img = kit::DecodePng(ReadBytes(kBuilt / ("assets/rings/" + Stem(f, k) + ".png")));
            ASSERT_EQ(img.Width(), static_cast<int>(f.templates[k].size()) * kit::kSectorTexels);
            for (int y = 0; y < img.Height(); ++y)
                for (int x = 0; x < img.Width(); ++x) {
                    const bool black = f.templates[k][static_cast<std::size_t>(x / kit::kSectorTexels)] ==
                                       kit::SectorKind::Black;
                    const auto p = img.At(x, y);
                    if (black) {
                        ASSERT_EQ(p, (kit::Rgba{0, 0, 0, 255})) << x << ", " << y;
                    } else {
                        ASSERT_GT(p.r + p.g + p.b, 600) << "a plain spot reads dark at " << x << ", " << y;
                    }
                }
        }
}

TEST(Rings, PiecesFollowTheSectorsAndBlackOnesWearTheBlackMaterial) {
    for (const auto& f : Forms())
        for (std::size_t k = 0; k < f.templates.size(); ++k) {
            SCOPED_TRACE(Stem(f, k));
            const auto t =
                ReadJson(kBuilt / ("templates/rings/" + f.name + "_" + std::to_string(k) + ".json"));
            const auto& group = t.at("children").at(0);
            EXPECT_FALSE(group.at("active").get<bool>());
            std::vector<std::string> materials;
            for (const auto& piece : group.at("children"))
                for (const auto& c : piece.at("components"))
                    if (c.at("type") == "MeshRenderer")
                        materials.push_back(c.at("fields").at("materials").at(0).at("asset"));
            std::vector<std::string> expected;
            for (auto s : f.templates[k])
                if (s != kit::SectorKind::Gap)
                    expected.push_back(s == kit::SectorKind::Black ? "assets/materials/Black.json"
                                                                   : "assets/materials/RingPiece.json");
            EXPECT_EQ(materials, expected);
            EXPECT_GE(materials.size(), 8u);
            EXPECT_LE(materials.size(), 12u);
        }
    EXPECT_EQ(ReadJson(kBuilt / "assets/materials/Black.json").at("color"), nlohmann::json({0, 0, 0, 1}));
}

engine::Vec3 Vec3Of(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

// Pieces share a few meshes, each turned to its sector by the template: through the game's loader and
// the piece's transform, every corner of a piece lies in its own sector of the ring, between the radii.
TEST(Rings, EveryPieceSitsInItsOwnSector) {
    for (const auto& f : Forms())
        for (std::size_t k = 0; k < f.templates.size(); ++k) {
            SCOPED_TRACE(Stem(f, k));
            const auto t =
                ReadJson(kBuilt / ("templates/rings/" + f.name + "_" + std::to_string(k) + ".json"));
            const auto& pieces = t.at("children").at(0).at("children");
            const auto& sectors = f.templates[k];
            const double step = 360.0 / static_cast<double>(sectors.size());
            std::size_t next = 0;
            for (std::size_t s = 0; s < sectors.size(); ++s) {
                if (sectors[s] == kit::SectorKind::Gap) continue;
                const auto& piece = pieces.at(next++);
                const std::string mesh = piece.at("components").at(0).at("fields").at("mesh").at("asset");
                const auto& place = piece.at("transform");
                const engine::Mat4 m =
                    engine::TRS(Vec3Of(place.at("position")),
                                engine::EulerToQuat(Vec3Of(place.at("rotation"))), Vec3Of(place.at("scale")));
                const engine::Mesh loaded = engine::LoadGltfMesh(kBuilt / mesh, mesh);
                for (const auto& v : loaded.Vertices()) {
                    const engine::Vec3 w(m * glm::vec4(v, 1.0f));
                    // Sweep's angles run from +x toward +z.
                    const double angle =
                        std::fmod(std::atan2(w.z, w.x) * 180.0 / 3.141592653589793 + 360.0, 360.0);
                    const double from = step * static_cast<double>(s) - 0.1,
                                 to = step * static_cast<double>(s + 1) + 0.1;
                    ASSERT_TRUE((angle >= from && angle <= to) || (s == 0 && angle >= 359.9))
                        << "sector " << s << ": a corner at " << angle << " degrees";
                    const float radius = std::hypot(w.x, w.z);
                    ASSERT_GT(radius, f.inner - 0.01f) << "sector " << s;
                    ASSERT_LT(radius, f.outer + 0.01f) << "sector " << s;
                }
            }
            EXPECT_EQ(next, pieces.size());
        }
}

TEST(Rings, SplashStampsAreSmallWithSoftEdges) {
    const auto stamps = kit::SplashStamps();
    ASSERT_GE(stamps.size(), 3u);
    for (const auto& s : stamps) {
        // Multiplying both sides keeps this in whole numbers: a stamp may be at most 2.5 sectors
        // wide.
        EXPECT_LE(s.Width() * 4, kit::kSectorTexels * 10);
        int soft = 0, solid = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const auto a = s.At(x, y).a;
                const bool border = x == 0 || y == 0 || x == s.Width() - 1 || y == s.Height() - 1;
                // The outermost texels must be fully transparent, so that a stamp never ends in a
                // hard square edge.
                EXPECT_TRUE(!border || a == 0) << "stamp border at " << x << ", " << y;
                // Alpha 1 to 199 counts as soft and 200 or more as solid; each stamp needs some of
                // both.
                soft += a > 0 && a < 200, solid += a >= 200;
            }
        EXPECT_GT(soft, 0);
        EXPECT_GT(solid, 0);
    }
}

TEST(Rings, AFormWithoutGapsIsRefused) {
    const auto file = std::filesystem::temp_directory_path() / "swirlkit_rings_nogap.json";
    // Only the first template lacks the G that the other two have, so one bad template is enough
    // to refuse the file. The stream closes with this statement, before the loader opens the file.
    std::ofstream(file) << R"({"forms": [{"name": "Bad", "inner": 0.5, "outer": 1.5, "thickness": 0.2,
                              "templates": ["PPPPPPBPPPPP", "PPPGPPBPPPPP", "PPPGPPBPPPPP"]}]})";
    EXPECT_THROW(kit::LoadRingForms(file), std::runtime_error);
    std::filesystem::remove(file);
}
