// The tower's rings: black spots are exactly opaque black where the layout says and nowhere else, the
// pieces match the sectors, and the splash stamps are soft and small.
#include <gtest/gtest.h>

#include "tests/content/ContentPaths.h"
#include "tools/kit/BallDropKit.h"
#include "tools/kit/RingKit.h"

namespace kit = swirlkit::kit;
using namespace content_test;

namespace {

// Compares the ring layouts in the source content with the textures and templates built from them,
// and also checks the splash stamps and one refused layout. Forms reads the layouts afresh for
// each test, and Stem turns a form and a template number into the texture's file name. The layout
// is the reference throughout: expected colours and materials are worked out from its sectors,
// never from the built files.
std::vector<kit::RingForm> Forms() { return kit::LoadRingForms(kSource / "assets/rings.json"); }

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
            // Each sector is kSectorTexels wide. The test stops on a wrong width, which also keeps
            // the sector index below within the template.
            ASSERT_EQ(img.Width(), static_cast<int>(f.templates[k].size()) * kit::kSectorTexels);
            for (int y = 0; y < img.Height(); ++y)
                for (int x = 0; x < img.Width(); ++x) {
                    const bool black = f.templates[k][static_cast<std::size_t>(x / kit::kSectorTexels)] == kit::SectorKind::Black;
                    const auto p = img.At(x, y);
                    if (black) {
                        ASSERT_EQ(p, (kit::Rgba{0, 0, 0, 255})) << x << ", " << y;
                    } else {
                        // Gap sectors fall under this rule too, as everything not Black must be
                        // bright: the sum has to exceed 600 of 765, an average above 200 per
                        // channel.
                        ASSERT_GT(p.r + p.g + p.b, 600) << "a plain spot reads dark at " << x << ", " << y;
                    }
                }
        }
}

TEST(Rings, PiecesFollowTheSectorsAndBlackOnesWearTheBlackMaterial) {
    for (const auto& f : Forms())
        for (std::size_t k = 0; k < f.templates.size(); ++k) {
            SCOPED_TRACE(Stem(f, k));
            // Template files keep the form's name as written, unlike the textures, whose names go
            // through Stem.
            const auto t = ReadJson(kBuilt / ("templates/rings/" + f.name + "_" + std::to_string(k) + ".json"));
            const auto& group = t.at("children").at(0);
            // The group of pieces must be inactive in the built template.
            EXPECT_FALSE(group.at("active").get<bool>());
            std::vector<std::string> materials;
            for (const auto& piece : group.at("children"))
                for (const auto& c : piece.at("components"))
                    if (c.at("type") == "MeshRenderer") materials.push_back(c.at("fields").at("materials").at(0).at("asset"));
            // A gap has no piece, so it adds no entry: twelve sectors with one gap give eleven
            // materials. The lists are compared in order, so a piece that is right but in the
            // wrong sector order fails as well.
            std::vector<std::string> expected;
            for (auto s : f.templates[k])
                if (s != kit::SectorKind::Gap)
                    expected.push_back(s == kit::SectorKind::Black ? "assets/materials/Black.json" : "assets/materials/RingPiece.json");
            EXPECT_EQ(materials, expected);
            EXPECT_GE(materials.size(), 8u);
            EXPECT_LE(materials.size(), 12u);
        }
    EXPECT_EQ(ReadJson(kBuilt / "assets/materials/Black.json").at("color"), nlohmann::json({0, 0, 0, 1}));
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
