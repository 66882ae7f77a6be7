/*
 * Lends out render textures for temporary use and reuses them across frames, and offers a
 * NullGraphics that records blits without drawing. GetTemporary prefers a free pooled texture of
 * the same size and depth; ReleaseTemporary frees one for the next request, even within the frame.
 * EndFrame takes back those still out and drops the ones long unused, so a reference from
 * GetTemporary should not be kept past it.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

namespace engine {

// A released temporary that nobody asked for in this many frames is freed.
static constexpr int kIdleFramesBeforeFree = 3;

Graphics::~Graphics() = default;

RenderTexture& Graphics::GetTemporary(int width, int height, bool depth) {
    // Raised to 1 before the search, so a request for 0 by 5 finds a pooled 1 by 5.
    width = std::max(1, width);
    height = std::max(1, height);
    for (Slot& s : pool_) {
        const RenderTexture& t = *s.texture;
        if (!s.out && t.Width() == width && t.Height() == height && t.HasDepth() == depth) {
            s.out = true;
            s.idleFrames = 0;
            return *s.texture;
        }
    }
    pool_.push_back({std::make_unique<RenderTexture>(width, height, depth), true, 0});
    return *pool_.back().texture;
}

void Graphics::ReleaseTemporary(RenderTexture& texture) {
    // A texture that is not from the pool matches no slot and changes nothing.
    for (Slot& s : pool_)
        if (s.texture.get() == &texture) s.out = false;
}

int Graphics::TemporariesOut() const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const Slot& s) { return s.out; }));
}

void Graphics::EndFrame(Log& log) {
    if (const int out = TemporariesOut(); out > 0)
        log.Warning(std::to_string(out) + " temporary render texture(s) not released this frame; taken back");
    for (Slot& s : pool_) {
        s.out = false;
        ++s.idleFrames;
        // GetTemporary resets the count, so a texture goes at the fourth EndFrame after its last
        // handing out. Discard comes before the erase, which destroys the texture.
        if (s.idleFrames > kIdleFramesBeforeFree) Discard(*s.texture);
    }
    std::erase_if(pool_, [](const Slot& s) { return s.idleFrames > kIdleFramesBeforeFree; });
}

void NullGraphics::Blit(RenderTexture& source, RenderTexture& destination) {
    destination.MarkWritten();
    blits_.push_back({&source, &destination, false, {}});
}

void NullGraphics::BlitMultiTap(RenderTexture& source, RenderTexture& destination, const Material&,
                                const TapOffsets& offsets) {
    destination.MarkWritten();
    blits_.push_back({&source, &destination, true, offsets});
}

}  // namespace engine
