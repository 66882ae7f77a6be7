/*
 * Keeps GL textures in step with CPU textures and picks which copy to draw with. Bind finds the
 * entry by the texture's address, and Ensure records the changed region, chooses a copy, uploads
 * what that copy lacks and stamps it with the current frame. Writable relies on those stamps to
 * avoid copies that earlier frames may still be reading, so the frame count must advance once per
 * frame. Construction, destruction and uploads all need the GL context to be current.
 */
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
    // White leaves a shader's product of texture and colour equal to the colour, so untextured
    // draws need no shader of their own.
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) Release(e);
    glDeleteTextures(1, &white_);
}

void TextureCache::Release(Entry& e) {
    for (std::size_t i = 0; i < e.count; ++i) glDeleteTextures(1, &e.copies[i].id);
    e.count = 0;
}

// Comparing owners tells two textures at one address apart, since the weak pointer held here keeps
// the old control block from being reused. A mismatch frees the old copies and starts the entry
// afresh.
TextureCache::Entry& TextureCache::Find(const std::shared_ptr<Texture>& texture) {
    Entry& e = entries_[texture.get()];
    // The same address may belong to a new texture once the old one is gone.
    if (e.count != 0 && (e.owner.owner_before(texture) || texture.owner_before(e.owner))) {
        Release(e);
        e = Entry{};
    }
    e.owner = texture;
    return e;
}

std::size_t TextureCache::CopiesOf(const Texture& texture) const {
    const auto it = entries_.find(&texture);
    return it == entries_.end() ? 0 : it->second.count;
}

static void SetSampling(const Texture& t) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(t.Filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(t.Filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(t.Wrap()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(t.Wrap()));
}

// Binds the copy and gives it every pixel.
void TextureCache::UploadWhole(const Texture& t, Copy& c) {
    if (c.id == 0) glGenTextures(1, &c.id);
    glBindTexture(GL_TEXTURE_2D, c.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    SetSampling(t);
    c.filter = t.Filter();
    c.wrap = t.Wrap();
    c.missed = {};
    bytesUploaded_ += t.Pixels().size_bytes();
}

// Into the bound copy.
void TextureCache::UploadRegion(const Texture& t, const PixelRect& r) {
    // The pointer passed below is the start of the whole image, and these settings make GL step to
    // the region: x0 10 and y0 5 in a texture 256 wide start at pixel 5 * 256 + 10 = 1290.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t.Width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.Width(), r.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    t.Pixels().data());
    // Unpack settings are context state; left set, they would shift the source of the next whole
    // upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    bytesUploaded_ +=
        static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height()) * sizeof(Color32);
}

// The copy to bring up to date: the current one unless frames still running drew with it; then the
// copy idle longest, or a new one while fewer than kCopies exist (made whole, so it misses nothing).
TextureCache::Copy& TextureCache::Writable(Texture& t, Entry& e) {
    // A copy stamped with the current frame does not count as in flight, so a texture moves to
    // another copy at most once a frame. The copies' stamps therefore differ, and as kCopies is
    // one more than the frames in flight, a full set has an idle copy. Were kInFlight 2, a texture
    // changing every frame would use copies 0, 1, 2, then 0 again.
    if (!InFlight(e.copies[e.current])) return e.copies[e.current];
    std::size_t pick = e.current;
    for (std::size_t i = 0; i < e.count; ++i)
        if (!InFlight(e.copies[i]) && (pick == e.current || e.copies[i].usedIn < e.copies[pick].usedIn))
            pick = i;
    if (pick == e.current && e.count < kCopies) {
        pick = e.count++;
        UploadWhole(t, e.copies[pick]);
    }
    e.current = pick;
    return e.copies[pick];
}

GLuint TextureCache::Ensure(Texture& t, Entry& e) {
    const PixelRect r = t.TakeUploadRegion();
    if (e.count == 0 || e.width != t.Width() || e.height != t.Height()) {
        for (std::size_t i = 1; i < e.count; ++i) glDeleteTextures(1, &e.copies[i].id);
        e.count = 1;
        e.current = 0;
        e.width = t.Width();
        e.height = t.Height();
        UploadWhole(t, e.copies[0]);
    } else {
        // The region is taken from the texture only once, so each copy has to note it, including
        // those not drawn now; otherwise they would show old pixels when their turn comes.
        for (std::size_t i = 0; i < e.count; ++i) e.copies[i].missed.Include(r);
        // With nothing missed the current copy is only read, so it can be bound even while earlier
        // frames use it.
        Copy& c = e.copies[e.current].missed.Empty() ? e.copies[e.current] : Writable(t, e);
        glBindTexture(GL_TEXTURE_2D, c.id);
        // Empty also when Writable has just made the copy, whose whole upload already holds the
        // change.
        if (!c.missed.Empty()) UploadRegion(t, c.missed);
        c.missed = {};
    }
    Copy& c = e.copies[e.current];
    // Sampling settings belong to each GL texture, so every copy remembers its own and catches up
    // when it is next bound.
    if (c.filter != t.Filter() || c.wrap != t.Wrap()) SetSampling(t);
    c.filter = t.Filter();
    c.wrap = t.Wrap();
    c.usedIn = frame_;
    return c.id;
}

void TextureCache::Bind(const std::shared_ptr<Texture>& texture) {
    // Ensure binds to whichever unit is active, so the unit is chosen first.
    glActiveTexture(GL_TEXTURE0);
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    Ensure(*texture, Find(texture));
}

// Goes through Bind, so the binding of unit 0 changes and the copy is stamped as used in this
// frame.
void TextureCache::Sync(const std::shared_ptr<Texture>& texture) {
    if (texture) Bind(texture);
}

// The cache holds textures weakly and does not keep them alive, so copies of a destroyed texture
// stay until this runs or Find meets a new texture at the same address.
void TextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
