#pragma once
// A test host that renders for real on SDL's offscreen video driver (EGL; Mesa's llvmpipe in CI), small
// enough to be quick, with the default font in its content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/gl/GlGraphics.h"
#include "tests/support/TestHost.h"

namespace engine::test {

class OffscreenTest : public ::testing::Test {
public:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        TestHostOptions options;
        options.settings.width = kWidth;
        options.settings.height = kHeight;
        host_ = std::make_unique<TestHost>(registrar_, options);
        std::filesystem::create_directories(host_->ContentRoot() / "fonts");
        std::filesystem::copy_file(SWIRLKIT_FONT_FILE, host_->ContentRoot() / "fonts/DejaVuSans.ttf");
        InstallRendering(host_->host(), RenderMode::Offscreen);
    }
    void TearDown() override { host_.reset(); }

    TestHost& host() { return *host_; }
    gl::GlGraphics& graphics() { return dynamic_cast<gl::GlGraphics&>(host_->services().Get<Graphics>()); }
    // The last frame, bottom row first.
    std::vector<Color32> Frame() { return graphics().ReadPixels(*graphics().LastFrame()); }
    Color32 Pixel(int x, int y) {
        return Frame()[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
    }

    TestHost::Registrar registrar_;
    std::unique_ptr<TestHost> host_;
};

// Channel-wise closeness for colours that went through rasterisation.
inline bool Near(Color32 a, Color32 b) {
    constexpr int kTolerance = 8;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

}  // namespace engine::test
