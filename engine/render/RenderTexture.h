#pragma once
// An image the renderer draws into: a camera's picture before post-processing, or a temporary of the
// post-processing hook (Graphics::GetTemporary). The backend keeps the pixels; this is the handle.
#include <cstdint>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, bool depth) : width_(width), height_(height), depth_(depth) {}
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasDepth() const { return depth_; }

    // Bumped by every draw into it; tells the host whether an image effect wrote its destination.
    std::uint64_t Writes() const { return writes_; }
    void MarkWritten() { ++writes_; }

private:
    int width_;
    int height_;
    bool depth_;
    std::uint64_t writes_ = 0;
};

}  // namespace engine
