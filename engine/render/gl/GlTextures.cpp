#include "engine/render/gl/GlTextures.h"

#include <iterator>

namespace engine::gl {

static GLint FilterOf(TextureFilter f) {
    return f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}
static GLint WrapOf(TextureWrap w) {
    return w == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

TextureCache::TextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

TextureCache::Entry& TextureCache::Find(const std::shared_ptr<Texture>& texture) {
    Entry& e = entries_[texture.get()];
    // The same address may belong to a new texture once the old one is gone.
    if (e.id != 0 && (e.owner.owner_before(texture) || texture.owner_before(e.owner))) {
        glDeleteTextures(1, &e.id);
        e = Entry{};
    }
    e.owner = texture;
    return e;
}

static void SetSampling(const Texture& t) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(t.Filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(t.Filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(t.Wrap()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(t.Wrap()));
}

GLuint TextureCache::Ensure(Texture& t, Entry& e) {
    const bool fresh = e.id == 0 || e.width != t.Width() || e.height != t.Height();
    if (e.id == 0) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    const PixelRect r = t.TakeUploadRegion();
    if (fresh) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        bytesUploaded_ += t.Pixels().size_bytes();
        e.width = t.Width();
        e.height = t.Height();
        SetSampling(t);
    } else if (!r.Empty()) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, t.Width());
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.Width(), r.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        t.Pixels().data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        bytesUploaded_ +=
            static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height()) * sizeof(Color32);
    }
    if (e.filter != t.Filter() || e.wrap != t.Wrap()) SetSampling(t);
    e.filter = t.Filter();
    e.wrap = t.Wrap();
    return e.id;
}

void TextureCache::Bind(const std::shared_ptr<Texture>& texture) {
    glActiveTexture(GL_TEXTURE0);
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    Ensure(*texture, Find(texture));
}

void TextureCache::Sync(const std::shared_ptr<Texture>& texture) {
    if (texture) Bind(texture);
}

void TextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
