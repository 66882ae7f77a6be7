#pragma once
// The drawing operations of the post-processing hook (Component::OnRenderImage), as a host service:
//   auto& g = services().Get<engine::Graphics>();
//   RenderTexture& tmp = g.GetTemporary(src.Width() / 4, src.Height() / 4);
//   g.BlitMultiTap(src, tmp, material, {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)});
//   g.Blit(tmp, dst);
//   g.ReleaseTemporary(tmp);
// Temporaries still out when the frame ends are taken back (with a warning). A temporary released and
// not asked for again for a few frames is freed.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Services.h"

namespace engine {

class Graphics : public Service {
public:
    using TapOffsets = std::array<Vec2, 4>;

    ~Graphics() override;

    // A render texture of that size (each side at least 1 pixel); with `depth` it has a depth buffer.
    RenderTexture& GetTemporary(int width, int height, bool depth = false);
    void ReleaseTemporary(RenderTexture& texture);
    int TemporariesOut() const;
    // Render textures made for GetTemporary and kept for reuse (out or not).
    int TemporariesKept() const { return static_cast<int>(pool_.size()); }

    // Copies `source` into `destination`, scaled to fit, filtered bilinearly.
    virtual void Blit(RenderTexture& source, RenderTexture& destination) = 0;
    // Draws `source` into `destination` through a four-tap material: for each destination pixel the
    // shader gets the source sampled at the four offsets (in source pixels) around the matching source
    // point and combines them (a FourTap shader's `combine`; the mean when it has none or the material
    // is not FourTap).
    virtual void BlitMultiTap(RenderTexture& source, RenderTexture& destination, const Material& material,
                              const TapOffsets& offsets) = 0;

    // Host: called once at the end of every rendered frame.
    void EndFrame(Log& log);

protected:
    // Frees whatever the backend holds for a render texture that is about to go away.
    virtual void Discard(RenderTexture&) {}

private:
    struct Slot {
        std::unique_ptr<RenderTexture> texture;
        bool out = false;
        int idleFrames = 0;
    };
    std::vector<Slot> pool_;
};

// Graphics without a device: keeps the render textures' sizes and write counts and a list of the blits
// asked for, and draws nothing.
class NullGraphics final : public Graphics {
public:
    struct BlitRecord {
        const RenderTexture* source;
        const RenderTexture* destination;
        bool multiTap;
        TapOffsets offsets;
    };
    void Blit(RenderTexture& source, RenderTexture& destination) override;
    void BlitMultiTap(RenderTexture& source, RenderTexture& destination, const Material& material,
                      const TapOffsets& offsets) override;
    const std::vector<BlitRecord>& Blits() const { return blits_; }
    void ClearBlits() { blits_.clear(); }

private:
    std::vector<BlitRecord> blits_;
};

}  // namespace engine
