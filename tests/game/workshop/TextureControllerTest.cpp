/*
 * Checks how TextureController compares, fills and paints textures. The comparison, copy and fill
 * tests call its static functions on bare textures, with no host. The drawing tests build a Toy, a
 * small scene whose material shares its texture with the test, so that what Draw paints can be
 * read straight back.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/workshop/TextureController.h"
#include "tests/support/GameHost.h"

using engine::Color32;
using engine::Texture;

// 53 of 100 in float lies just below 0.53, so times 100 it is about 52.999996 and truncates to 52;
// 59 gives 58 the same way.
TEST(TextureController, CheckTexturesTruncatesTheFloatShare) {
    const std::pair<int, int> cases[] = {{53, 52}, {59, 58}, {100, 100}, {0, 0}, {1, 1}};
    for (const auto& [equal, percent] : cases) {
        Texture a(10, 10, {10, 20, 30, 255}), b(10, 10, {0, 0, 0, 255});
        for (int i = 0; i < equal; ++i) b.SetPixel32(i % 10, i / 10, {10, 20, 30, 255});
        EXPECT_EQ(TextureController::CheckTextures(a, b), percent) << equal;
    }
}

// Large textures are compared block by block; differences at the edges of blocks, in the last short
// block and in one channel only all count, whatever their place.
TEST(TextureController, CheckTexturesCountsEveryDifferenceOfALargeTexture) {
    Texture a(1000, 10, {10, 20, 30, 255}), b(1000, 10, {10, 20, 30, 255});
    // Indices run row by row; 255/256 and 511/512 lie either side of a multiple of 256, and 9999
    // is the last texel.
    const int differing[] = {0, 255, 256, 511, 512, 4000, 9743, 9999};
    for (const int i : differing) b.SetPixel32(i % 1000, i / 1000, {10, 20, 30, 254});
    // 9992 of 10000 equal: 99.92, truncated.
    EXPECT_EQ(TextureController::CheckTextures(a, b), 99);
    // Rewrites the 5000 even indices. The odd 255, 511, 9743 and 9999 still differ from before, so
    // 4996 are equal: 49.96, truncated to 49.
    for (int i = 0; i < 10000; i += 2) b.SetPixel32(i % 1000, i / 1000, {11, 20, 30, 255});
    EXPECT_EQ(TextureController::CheckTextures(a, b), 49) << "half differ, and the odd ones above";
    EXPECT_EQ(TextureController::CheckTextures(a, a), 100);
}

TEST(TextureController, CopyAndFillApplyOnce) {
    Texture from(8, 8, {1, 2, 3, 255}), to(8, 8);
    (void)to.TakeUploadRegion();
    const auto v = to.Version();
    TextureController::ColourTexture(to, from);
    EXPECT_EQ(TextureController::CheckTextures(from, to), 100);
    EXPECT_EQ(to.Version(), v + 1);
    TextureController::ColourTexture(to, engine::Color{1, 0, 0, 1});
    EXPECT_EQ(to.GetPixel32(7, 7), (Color32{255, 0, 0, 255}));
}

namespace {
// The raw pointers lead into the scene h has loaded, so they hold only as long as that scene does.
struct Toy {
    engine::test::GameHost h;
    engine::MeshRenderer* renderer = nullptr;
    engine::MeshCollider* collider = nullptr;
    std::shared_ptr<Texture> tex = std::make_shared<Texture>(64, 64, Color32{255, 255, 255, 255});
    TextureController* controller = nullptr;

    Toy() {
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Settings", "components": [{"type": "TextureController"}]},
          {"name": "Toy", "components": [{"type": "MeshRenderer"}, {"type": "MeshCollider"}]}]})");
        renderer = &h.host.Get<engine::MeshRenderer>("Toy");
        collider = &h.host.Get<engine::MeshCollider>("Toy");
        auto m = std::make_shared<engine::Material>();
        m->SetMainTexture(tex);
        renderer->SetSharedMaterial(m);
        controller = &h.host.Get<TextureController>("Settings");
    }
};
}  // namespace

TEST(TextureController, DrawWritesTheTexelUnderTheCoordinate) {
    Toy toy;
    // Coordinates scale by the side of 64 and lose their decimals: 0.999 gives 63.936, so 63. 1.0
    // gives 64, which wraps round to 0.
    const struct {
        engine::Vec2 uv;
        int x, y;
    } cases[] = {
        {{0.5f, 0.25f}, 32, 16}, {{0.999f, 0.999f}, 63, 63}, {{1.0f, 1.0f}, 0, 0}, {{0.0f, 0.0f}, 0, 0}};
    for (const auto& c : cases) {
        // The last two cases share texel (0, 0); without this reset, red left by the first would
        // satisfy the second.
        toy.tex->SetPixel32(c.x, c.y, {255, 255, 255, 255});
        toy.controller->Draw(toy.renderer, {1, 0, 0, 1}, c.uv, toy.collider);
        EXPECT_EQ(toy.tex->GetPixel32(c.x, c.y), (Color32{255, 0, 0, 255})) << c.uv.x << "," << c.uv.y;
    }
}

TEST(TextureController, DrawWithoutAMeshColliderPaintsNothing) {
    Toy toy;
    toy.controller->Draw(toy.renderer, {1, 0, 0, 1}, {0.5f, 0.5f}, nullptr);
    toy.controller->Draw(nullptr, {1, 0, 0, 1}, {0.5f, 0.5f}, toy.collider);
    EXPECT_EQ(toy.tex->GetPixel32(32, 32), (Color32{255, 255, 255, 255}));
    EXPECT_TRUE(toy.h.Log().Contains(engine::LogLevel::Error, "Can't paint the texture"));
}
