/*
 * Saves the last rendered frame as an opaque PNG. SaveScreenshot chains the two steps:
 * TakeScreenshot reads the frame's pixels back from the GL backend into memory, then Write encodes
 * them to the file. TakeScreenshot logs its own failures, while Write hands its message back
 * through `error` for the caller to log.
 */
#include <png.h>

#include <cstring>

#include "engine/render/InstallRendering.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/scene/Services.h"

namespace engine {

std::optional<Screenshot> TakeScreenshot(Services& s) {
    // Null both when there is no Graphics service and when the one found is not the GL backend, so
    // one test covers both.
    auto* graphics = dynamic_cast<gl::GlGraphics*>(s.Find<Graphics>());
    if (!graphics) {
        s.log.Error("no screenshot: this run draws nothing (headless runs render only with --screenshot)");
        return std::nullopt;
    }
    RenderTexture* frame = graphics->LastFrame();
    if (!frame) {
        s.log.Error("no screenshot: no frame has been rendered yet");
        return std::nullopt;
    }
    Screenshot shot{frame->Width(), frame->Height(), graphics->ReadPixels(*frame)};
    for (Color32& p : shot.pixels) p.a = 255;  // every pixel is written opaque
    return shot;
}

bool Screenshot::Write(const std::filesystem::path& file, std::string& error) const {
    png_image image;
    // libpng's simplified API expects a zeroed struct with the version set before the write call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Favours encoding speed over a small file.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // The GL picture starts at the bottom row, PNG at the top: a negative stride writes it upside down.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (png_image_write_to_file(&image, file.string().c_str(), 0, pixels.data(), stride, nullptr))
        return true;
    error = "no screenshot: '" + file.string() + "' cannot be written (" + image.message + ")";
    png_image_free(&image);
    return false;
}

bool SaveScreenshot(Services& s, const std::filesystem::path& file) {
    const std::optional<Screenshot> shot = TakeScreenshot(s);
    if (!shot) return false;
    std::string error;
    if (shot->Write(file, error)) return true;
    s.log.Error(error);
    return false;
}

}  // namespace engine
