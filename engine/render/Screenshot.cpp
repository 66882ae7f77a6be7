#include <stb_image_write.h>

#include <vector>

#include "engine/render/InstallRendering.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/Services.h"

namespace engine {

bool SaveScreenshot(Services& s, const std::filesystem::path& file) {
    auto* graphics = dynamic_cast<gl::GlGraphics*>(s.Find<Graphics>());
    if (!graphics) {
        s.log.Error("no screenshot: this run draws nothing (headless runs render only with --screenshot)");
        return false;
    }
    RenderTexture* frame = graphics->LastFrame();
    if (!frame) {
        s.log.Error("no screenshot: no frame has been rendered yet");
        return false;
    }
    const std::vector<Color32> pixels = graphics->ReadPixels(*frame);
    const int w = frame->Width(), h = frame->Height();
    // The GL picture starts at the bottom row; PNG at the top. Every pixel is written opaque.
    std::vector<Color32> rows(pixels.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 p = pixels[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)];
            p.a = 255;
            rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = p;
        }
    if (!stbi_write_png(file.string().c_str(), w, h, 4, rows.data(), w * 4)) {
        s.log.Error("no screenshot: '" + file.string() + "' cannot be written");
        return false;
    }
    return true;
}

}  // namespace engine
