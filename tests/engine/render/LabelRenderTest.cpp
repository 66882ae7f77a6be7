// Labels drawn from the shared atlas show exactly the pixels of their own rasters, wherever in a page
// they land, and plain quads drawn among them keep their colour.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/TextRaster.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlScreenDraw.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlText.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace engine::test {
namespace {

class LabelRender : public OffscreenTest {
protected:
    static constexpr int kSide = 256;

    void SetUp() override {
        OffscreenTest::SetUp();
        std::ifstream in(SWIRLKIT_FONT_FILE, std::ios::binary);
        font_.name = "DejaVuSans";
        font_.bytes.assign(std::istreambuf_iterator<char>(in), {});
        program_ = std::make_unique<gl::Program>("Screen", gl::kColorVertex, gl::kColorFragment);
        textures_ = std::make_unique<gl::TextureCache>();
        stream_ = std::make_unique<gl::VertexStream>();
        text_ = std::make_unique<gl::TextCache>();
        painter_ = std::make_unique<gl::ScreenPainter>(*program_, *textures_, *stream_, *text_,
                                                       [this] { return &font_; });
        target_ = graphics().Create(kSide, kSide, true);
    }
    void TearDown() override {
        graphics().Destroy(target_);
        painter_.reset();
        text_.reset();
        stream_.reset();
        textures_.reset();
        program_.reset();
        OffscreenTest::TearDown();
    }

    // White labels at the given lower-left corners over black, each rect as large as its raster.
    std::vector<Color32> Draw(const std::vector<std::pair<std::string, Vec2>>& labels, int fontSize) {
        graphics().BindTarget(*target_);
        gl::ClearTarget(Color{0, 0, 0, 1});
        painter_->Begin(kSide, kSide);
        TextStyle style;
        style.fontSize = fontSize;
        style.wrap = false;
        style.alignment = TextAnchor::LowerLeft;
        for (const auto& [text, at] : labels) painter_->Text({at.x, at.y, 1, 1}, text, style);
        painter_->Flush();
        return graphics().ReadPixels(*target_);
    }

    Font font_;
    std::unique_ptr<gl::Program> program_;
    std::unique_ptr<gl::TextureCache> textures_;
    std::unique_ptr<gl::VertexStream> stream_;
    std::unique_ptr<gl::TextCache> text_;
    std::unique_ptr<gl::ScreenPainter> painter_;
    std::unique_ptr<RenderTexture> target_;
};

// White over black shows each pixel's coverage in its red channel: what the raster of the text holds.
TEST_F(LabelRender, ALabelShowsItsRasterPixelForPixel) {
    TextRaster raster;
    struct Case {
        const char* text;
        int fontSize;
    };
    for (const Case c : {Case{"Hello, workshop", 14}, Case{"Привет 123", 22}, Case{"gypq|", 31}}) {
        SCOPED_TRACE(c.text);
        const auto own = raster.Render(c.text, {&font_, c.fontSize, 0, 0});
        ASSERT_TRUE(own);
        // The label under test comes after others, so that it lies away from the page's corner.
        const Vec2 at(30, 100);
        const auto frame = Draw({{"first", {5, 5}}, {"second label", {5, 40}}, {c.text, at}}, c.fontSize);
        int covered = 0;
        for (int y = 0; y < own->Height(); ++y) {
            for (int x = 0; x < own->Width(); ++x) {
                const Color32 shown =
                    frame[static_cast<std::size_t>(at.y + y) * kSide + static_cast<std::size_t>(at.x + x)];
                const int expected = own->GetPixel32(x, y).a;
                ASSERT_LE(std::abs(shown.r - expected), 1) << "at " << x << ", " << y;
                covered += expected > 0;
            }
        }
        EXPECT_GT(covered, 20);
        // Nothing of the label spills past its raster.
        for (int x = 0; x < own->Width(); ++x)
            EXPECT_EQ(frame[static_cast<std::size_t>(at.y + own->Height()) * kSide +
                            static_cast<std::size_t>(at.x + x)]
                          .r,
                      0);
    }
}

TEST_F(LabelRender, PlainQuadsAmongLabelsKeepTheirColour) {
    graphics().BindTarget(*target_);
    gl::ClearTarget(Color{0, 0, 0, 1});
    painter_->Begin(kSide, kSide);
    TextStyle style;
    style.fontSize = 14;
    painter_->Quad({0, 0, 20, 20}, Color{0.25f, 0.5f, 1, 1}, nullptr, {0, 0, 1, 1});
    painter_->Text({0, 100, 100, 20}, "label", style);
    painter_->Quad({40, 0, 20, 20}, Color{1, 0.5f, 0.25f, 1}, nullptr, {0, 0, 1, 1});
    painter_->Flush();
    const auto frame = graphics().ReadPixels(*target_);
    const auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
    };
    EXPECT_PRED2(near, frame[10 * kSide + 10], (Color32{64, 128, 255, 255}));
    EXPECT_PRED2(near, frame[10 * kSide + 50], (Color32{255, 128, 64, 255}));
}

}  // namespace
}  // namespace engine::test
