#pragma once
// GPU copies of CPU textures. A texture is uploaded whole the first time it is drawn (and when its size
// changes); afterwards only the region applied since the last upload moves (Texture::TakeUploadRegion).
// Filtering and addressing follow the texture's settings; there are no mipmaps.
//
// A texture that changes while frames that drew it may still be running on the GL (up to
// FrameFences::kInFlight of them) is not written in place, which would make the driver wait for those
// frames (a software driver copies or stalls): it gets up to kCopies GL textures used in turn, each
// brought up to date with the regions it missed when its turn comes. Only textures that change while in
// use get more than one copy. Call EndFrame once per frame so that the cache knows which frames may
// still be running.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Texture.h"
#include "engine/render/gl/FrameFences.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class TextureCache {
public:
    static constexpr std::size_t kCopies = FrameFences::kInFlight + 1;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Binds the texture (a white pixel for null) to texture unit 0, uploading what changed.
    void Bind(const std::shared_ptr<Texture>& texture);
    // Uploads what changed without binding for drawing.
    void Sync(const std::shared_ptr<Texture>& texture);
    // Frees the GPU copies of textures that no longer exist.
    void Collect();
    // The frame's commands are all issued: later binds belong to the next frame.
    void EndFrame() { ++frame_; }

    // Bytes moved to the GPU since the last ResetStats (benchmarks and tests).
    std::size_t BytesUploaded() const { return bytesUploaded_; }
    void ResetStats() { bytesUploaded_ = 0; }
    std::size_t Count() const { return entries_.size(); }
    // GL textures held for `texture` (1 unless it changed while in use; 0 if never drawn).
    std::size_t CopiesOf(const Texture& texture) const;

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    struct Copy {
        GLuint id = 0;
        std::uint64_t usedIn = kNever;  // the last frame that drew with it
        PixelRect missed;               // changed since this copy was last brought up to date
        TextureFilter filter = TextureFilter::Linear;
        TextureWrap wrap = TextureWrap::Repeat;
    };
    struct Entry {
        std::weak_ptr<Texture> owner;
        std::array<Copy, kCopies> copies;
        std::size_t count = 0;    // copies made
        std::size_t current = 0;  // the copy that holds the latest pixels
        int width = 0, height = 0;
    };
    bool InFlight(const Copy& c) const {
        return c.usedIn != kNever && c.usedIn < frame_ && frame_ - c.usedIn <= FrameFences::kInFlight;
    }
    GLuint Ensure(Texture& t, Entry& e);
    Copy& Writable(Texture& t, Entry& e);
    void UploadWhole(const Texture& t, Copy& c);
    void UploadRegion(const Texture& t, const PixelRect& r);
    Entry& Find(const std::shared_ptr<Texture>& texture);
    static void Release(Entry& e);

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    std::size_t bytesUploaded_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
