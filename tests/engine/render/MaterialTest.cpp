// Shared materials and the per-object copies a renderer makes on first access.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    // The loaders must be registered before the scene loads, because loading it resolves the
    // material file that both renderers name.
    void SetUp() override {
        RegisterRenderAssets(host_.services().assets, host_.services().log);
        host_.WriteContent("materials/Toy.json", R"({"color": [0.5, 0.5, 0.5]})");
        host_.LoadSceneJson(R"({"objects": [
          {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/Toy.json"}]}}]},
          {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/Toy.json"}]}}]}]})");
    }
    MeshRenderer& Renderer(const char* path) { return host_.Get<MeshRenderer>(path); }
    TestHost host_;
};

TEST_F(MaterialTest, RenderersNamingOneFileShareOneMaterial) {
    // Compares pointers, not contents: both renderers hold the same object, so a colour set
    // through A is read back through B.
    EXPECT_EQ(Renderer("A").sharedMaterial(), Renderer("B").sharedMaterial());
    Renderer("A").sharedMaterial()->SetColor(Color::Black());
    EXPECT_EQ(Renderer("B").sharedMaterial()->GetColor(), Color::Black());
}

TEST_F(MaterialTest, TheOwnCopyIsMadeOnceAndChangesOnlyThatRenderer) {
    // Taken before material() is called, because afterwards A's sharedMaterial() returns the copy
    // and the original could no longer be reached through A.
    const auto shared = Renderer("A").sharedMaterial();
    const auto own = Renderer("A").material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(Renderer("A").material(), own);
    EXPECT_EQ(Renderer("A").sharedMaterial(), own);  // the copy takes the slot
    own->SetColor({1, 0, 0, 1});
    // The original keeps the file's grey. The file gives three numbers, and the alpha reads as 1.
    EXPECT_EQ(shared->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Renderer("B").sharedMaterial(), shared);
}

TEST_F(MaterialTest, AssigningASharedMaterialEndsTheOwnCopy) {
    const auto shared = Renderer("B").sharedMaterial();
    // Called for its side effect: it puts an own copy in A's slot, so the assignment below has
    // something to replace.
    Renderer("A").material();
    Renderer("A").SetSharedMaterial(shared);
    EXPECT_EQ(Renderer("A").sharedMaterial(), shared);
    // The next access makes a copy again instead of handing out the shared material.
    EXPECT_NE(Renderer("A").material(), shared);
}

TEST(Material, UnsetPropertiesReadAsWhiteAndNoTexture) {
    Material m;
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::White());
    EXPECT_EQ(m.MainTexture(), nullptr);
    // Comes after the reads above, so it also shows that reading an unset property does not create
    // it.
    EXPECT_FALSE(m.HasProperty("_MainTex"));
    m.SetMainTexture(std::make_shared<Texture>(2, 2));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_EQ(m.GetTexture(kMainTextureProperty), m.MainTexture());
    EXPECT_FALSE(m.IsTransparent());
    // An alpha below 1 turns the material transparent; attaching the texture had left it opaque.
    m.SetColor({1, 1, 1, 0.5f});
    EXPECT_TRUE(m.IsTransparent());
}

}  // namespace
}  // namespace engine::test
