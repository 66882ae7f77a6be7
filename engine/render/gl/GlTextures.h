#pragma once
// GPU copies of CPU textures. A texture is uploaded whole the first time it is drawn (and when its size
// changes); afterwards only the region applied since the last upload moves (Texture::TakeUploadRegion).
// Filtering and addressing follow the texture's settings; there are no mipmaps.
#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/core/Texture.h"

namespace engine::gl {

class TextureCache {
public:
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

    // Bytes moved to the GPU since the last ResetStats (benchmarks and tests).
    std::size_t BytesUploaded() const { return bytesUploaded_; }
    void ResetStats() { bytesUploaded_ = 0; }
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        GLuint id = 0;
        int width = 0, height = 0;
        TextureFilter filter = TextureFilter::Linear;
        TextureWrap wrap = TextureWrap::Repeat;
    };
    GLuint Ensure(Texture& t, Entry& e);
    Entry& Find(const std::shared_ptr<Texture>& texture);
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    std::size_t bytesUploaded_ = 0;
};

}  // namespace engine::gl
