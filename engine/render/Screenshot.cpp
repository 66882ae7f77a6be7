#include <png.h>

#include <cstring>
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
    std::vector<Color32> pixels = graphics->ReadPixels(*frame);
    for (Color32& p : pixels) p.a = 255;  // every pixel is written opaque
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame->Width());
    image.height = static_cast<png_uint_32>(frame->Height());
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // The GL picture starts at the bottom row, PNG at the top: a negative stride writes it upside down.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, pixels.data(), stride, nullptr)) {
        s.log.Error("no screenshot: '" + file.string() + "' cannot be written (" + image.message + ")");
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace engine
