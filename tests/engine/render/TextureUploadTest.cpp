// What moves to the GPU after a texture changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/SdlWindow.h"

namespace engine::test {
namespace {

class TextureUploadTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    // The GPU copy's pixels, read through a framebuffer.
    static std::vector<Color32> ReadBack(const std::shared_ptr<Texture>& t, gl::TextureCache& cache) {
        cache.Bind(t);
        GLint id = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(id),
                               0);
        std::vector<Color32> out(static_cast<std::size_t>(t->Width()) *
                                 static_cast<std::size_t>(t->Height()));
        glReadPixels(0, 0, t->Width(), t->Height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        return out;
    }

    HostSettings settings_;
};

TEST_F(TextureUploadTest, AOnePixelChangeMovesOnlyThatPixel) {
    gl::SdlWindow window(true);
    window.Open(settings_);
    gl::TextureCache cache;
    auto t = std::make_shared<Texture>(256, 128, Color32{10, 20, 30, 255});
    cache.Bind(t);
    EXPECT_EQ(cache.BytesUploaded(), 256u * 128u * 4u);

    cache.ResetStats();
    t->SetPixel32(200, 100, {255, 0, 0, 255});
    t->Apply();
    cache.Bind(t);
    EXPECT_EQ(cache.BytesUploaded(), 4u);
    const std::vector<Color32> gpu = ReadBack(t, cache);
    EXPECT_EQ(gpu[100 * 256 + 200], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(gpu[100 * 256 + 199], (Color32{10, 20, 30, 255}));
    EXPECT_EQ(gpu[99 * 256 + 200], (Color32{10, 20, 30, 255}));
}

TEST_F(TextureUploadTest, WritesAreUploadedOnlyAfterApplyAndOnlyOnce) {
    gl::SdlWindow window(true);
    window.Open(settings_);
    gl::TextureCache cache;
    auto t = std::make_shared<Texture>(64, 64);
    cache.Bind(t);
    cache.ResetStats();
    t->SetPixel32(1, 2, {1, 2, 3, 4});
    cache.Bind(t);
    EXPECT_EQ(cache.BytesUploaded(), 0u);
    t->SetPixel32(5, 2, {1, 2, 3, 4});
    t->Apply();
    cache.Bind(t);
    cache.Bind(t);
    EXPECT_EQ(cache.BytesUploaded(), 5u * 1u * 4u);  // the box around both writes, once
}

TEST_F(TextureUploadTest, AResizedCopyOrANewTextureAtTheSameAddressIsUploadedWhole) {
    gl::SdlWindow window(true);
    window.Open(settings_);
    gl::TextureCache cache;
    auto a = std::make_shared<Texture>(16, 16, Color32{0, 0, 255, 255});
    cache.Bind(a);
    a.reset();
    auto b = std::make_shared<Texture>(16, 16, Color32{0, 255, 0, 255});
    cache.ResetStats();
    EXPECT_EQ(ReadBack(b, cache)[0], (Color32{0, 255, 0, 255}));
    EXPECT_EQ(cache.BytesUploaded(), 16u * 16u * 4u);
}

// A texture changed every frame while earlier frames may still be drawing with it is not written in
// place: it rotates through its copies, each brought up to date with what it missed, so every frame
// shows the latest pixels and a one-pixel change still moves only a few pixels.
TEST_F(TextureUploadTest, ATextureChangedEveryFrameRotatesCopiesThatShowTheLatestPixels) {
    gl::SdlWindow window(true);
    window.Open(settings_);
    gl::TextureCache cache;
    const Color32 paint{255, 0, 0, 255};
    auto t = std::make_shared<Texture>(64, 32, Color32{10, 20, 30, 255});
    auto still = std::make_shared<Texture>(8, 8);
    for (int frame = 0; frame < 12; ++frame) {
        t->SetPixel32(frame, frame, paint);
        t->Apply();
        cache.ResetStats();
        const std::vector<Color32> gpu = ReadBack(t, cache);
        for (int earlier = 0; earlier <= frame; ++earlier)
            ASSERT_EQ(gpu[static_cast<std::size_t>(earlier * 64 + earlier)], paint) << "frame " << frame;
        ASSERT_EQ(gpu[static_cast<std::size_t>(frame * 64 + frame + 1)], (Color32{10, 20, 30, 255}));
        // After the copies exist, a frame moves the box of the last few frames' changes, not the texture.
        if (frame >= static_cast<int>(gl::TextureCache::kCopies)) {
            EXPECT_LE(cache.BytesUploaded(), 4u * 4u * 4u) << "frame " << frame;
        }
        cache.Bind(still);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.CopiesOf(*t), gl::TextureCache::kCopies);
    EXPECT_EQ(cache.CopiesOf(*still), 1u) << "a texture that never changes keeps one copy";
}

}  // namespace
}  // namespace engine::test
