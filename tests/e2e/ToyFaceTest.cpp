// Strokes over a toy's face leave its eyes and nose as they were: a flood of strokes with the pointer over
// the face of every toy changes none of their texels, and on the rendered bench not one of their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InstallUi.h"
#include "game/state/Settings.h"
#include "game/workshop/newTouchPainter.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/ShippedCatalogue.h"
#include "tests/e2e/ShippedWorkshop.h"
#include "tests/support/GameHost.h"
#include "tools/kit/Catalogue.h"

namespace toy_face {

namespace kit = swirlkit::kit;
using engine::Color32;
using engine::Vec2;

const engine::Color kStroke{0.1f, 0.6f, 0.9f, 1.0f};

// The texels of a toy's eyes, nose and nostrils, from the catalogue the kit builds the toys from.
std::set<int> FaceTexels(int toyIndex, int width) {
    const auto c = kit::LoadCatalogue(std::string(SWIRLKIT_CONTENT_SOURCE_DIR) + "/assets/palettes.json",
                                      std::string(SWIRLKIT_CONTENT_SOURCE_DIR) + "/assets/toys.json");
    std::set<int> out;
    for (const auto& p : c.toys.at(static_cast<std::size_t>(toyIndex)).parts)
        if (p.name == "eye" || p.name == "nose" || p.name == "nostril")
            for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
                for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) out.insert(y * width + x);
    return out;
}

int TexelOf(const engine::Texture& t, const Vec2& uv) {
    return static_cast<int>(uv.y * static_cast<float>(t.Height())) * t.Width() +
           static_cast<int>(uv.x * static_cast<float>(t.Width()));
}

struct ScreenRect {
    Vec2 lo, hi;
};

// A player's workshop with order `order` taken from the first note.
class Bench {
public:
    Bench(int order, engine::RenderMode mode)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        e2e::ReadyForTheWorkshop(game, 540, 960, mode);
        game.host.services().random.Seed(3);
        game.Plain().SaveObject("Toy" + std::to_string(order), true);
        game.Plain().SaveObject("NoteA", order);
        e2e::OpenWorkshop(game);
        e2e::PainterBot(game.host, 50).Tap("HUD/Notes/NoteA/Take");
        game.host.Step(30);
        toy = game.host.scene().FindWithTag("Paintable");
        if (!toy) throw std::runtime_error("no toy on the bench");
        face = FaceTexels(order, Texture().Width());
    }

    engine::Texture& Texture() {
        return *toy->GetComponent<engine::MeshRenderer>()->material()->MainTexture();
    }
    engine::Camera& Eye() { return *engine::Camera::Main(game.host.scene()); }

    // Where the eyes and nose show: the screen bounds of the mesh's triangles that wear their texels.
    ScreenRect FaceOnScreen() {
        const engine::Mesh& mesh = *toy->GetComponent<engine::MeshFilter>()->sharedMesh;
        const auto& v = mesh.Vertices();
        const auto& uv = mesh.Uvs();
        const auto& idx = mesh.Indices();
        ScreenRect r{Vec2(1e9f), Vec2(-1e9f)};
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            if (!face.count(TexelOf(Texture(), (uv[idx[t]] + uv[idx[t + 1]] + uv[idx[t + 2]]) / 3.0f)))
                continue;
            for (std::size_t k = t; k < t + 3; ++k) {
                const engine::Vec3 s = Eye().WorldToScreenPoint(toy->transform().TransformPoint(v[idx[k]]));
                r.lo = glm::min(r.lo, Vec2(s)), r.hi = glm::max(r.hi, Vec2(s));
            }
        }
        if (r.lo.x > r.hi.x) throw std::runtime_error("the toy's mesh wears none of its face texels");
        return r;
    }

    Vec2 PointOnToy(const ScreenRect& r) {
        const Vec2 screen = game.host.services().settings.ScreenSize();
        for (float y = r.lo.y; y <= r.hi.y; y += 1.0f)
            for (float x = r.lo.x; x <= r.hi.x; x += 1.0f) {
                engine::RaycastHit hit;
                if (game.host.services().Get<engine::PhysicsWorld>().Raycast(
                        Eye().ScreenPointToRay({x, y}, screen), std::numeric_limits<float>::infinity(),
                        engine::LayerMask::SeenBy(Eye()), hit) &&
                    hit.gameObject() == toy)
                    return {x, y};
            }
        throw std::runtime_error("no point of the face shows the toy");
    }

    // One long stroke from a point of the face to and fro over it and `margin` pixels round it, a row
    // every `step` pixels.
    void Flood(float margin, float step) {
        Eye().GetComponent<newTouchPainter>()->color = kStroke;
        const ScreenRect r = FaceOnScreen();
        game.host.Press(PointOnToy(r));  // a press beside the toy would turn the camera
        game.host.Step();
        bool right = true;
        for (float y = r.lo.y - margin; y <= r.hi.y + margin; y += step, right = !right)
            for (float i = 0; i <= r.hi.x - r.lo.x + 2 * margin; i += step) {
                game.host.Move({right ? r.lo.x - margin + i : r.hi.x + margin - i, y});
                game.host.Step();
            }
        game.host.Release();
        game.host.Step();
    }

    std::vector<Color32> Pixels() {
        const auto p = Texture().Pixels();
        return {p.begin(), p.end()};
    }

    engine::test::GameHost game;
    engine::GameObject* toy = nullptr;
    std::set<int> face;
};

class ToyFaceTest : public testing::TestWithParam<int> {};

TEST_P(ToyFaceTest, AFloodOfStrokesOverTheFaceLeavesTheEyesAndNoseAsTheyWere) {
    Bench bench(GetParam(), engine::RenderMode::Null);
    ASSERT_FALSE(bench.face.empty());
    const auto before = bench.Pixels();
    bench.Flood(14.0f, 3.0f);
    const auto after = bench.Pixels();
    int painted = 0;
    for (std::size_t t = 0; t < before.size(); ++t) {
        if (bench.face.count(static_cast<int>(t))) {
            EXPECT_EQ(after[t], before[t]) << "a stroke reached face texel " << t;
        } else {
            painted += !(after[t] == before[t]);
        }
    }
    EXPECT_GE(painted, 4) << "the flood painted nothing round the face";
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, ToyFaceTest,
                         testing::Range(0, e2e::CatalogueOrders(SWIRLKIT_CONTENT_BUILD_DIR)));

// On screen: the pixels where the bear's eyes and nose are drawn (found by marking their texels) look the
// same after the flood, while the face round them takes the stroke's colour.
TEST(ToyFaceLook, TheEyesAndNoseLookTheSameAfterAFloodOverTheFace) {
    Bench bench(7, engine::RenderMode::Offscreen);
    bench.game.host.Get<engine::Camera>("HUD/Camera").SetEnabled(false);
    bench.game.host.Get<engine::Canvas>("Canvas").SetEnabled(false);
    auto& g = dynamic_cast<engine::gl::GlGraphics&>(bench.game.host.services().Get<engine::Graphics>());
    auto frame = [&] {
        bench.game.host.Step();
        return g.ReadPixels(*g.LastFrame());
    };
    const auto shown = frame();
    engine::Texture& tex = bench.Texture();
    const auto kept = bench.Pixels();
    for (int t : bench.face) tex.SetPixel32(t % tex.Width(), t / tex.Width(), {255, 0, 255, 255});
    tex.Apply();
    const auto marked = frame();
    for (int t : bench.face)
        tex.SetPixel32(t % tex.Width(), t / tex.Width(), kept[static_cast<std::size_t>(t)]);
    tex.Apply();
    std::vector<std::size_t> features;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!(shown[i] == marked[i])) features.push_back(i);
    ASSERT_GE(features.size(), 30u) << "the eyes and nose hardly show";

    bench.Flood(14.0f, 6.0f);
    bench.game.host.Step(150);  // the strokes' particle bursts settle
    const auto after = frame();
    std::size_t changed = 0;
    for (std::size_t i : features) changed += !(after[i] == shown[i]);
    EXPECT_EQ(changed, 0u) << "of " << features.size() << " pixels of the eyes and nose";
    std::size_t repainted = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) repainted += !(after[i] == shown[i]);
    EXPECT_GT(repainted, 10 * features.size()) << "the flood hardly painted the face";
}

}  // namespace toy_face
