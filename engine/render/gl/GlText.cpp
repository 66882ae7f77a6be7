#include "engine/render/gl/GlText.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/RenderError.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

namespace engine::gl {

static constexpr long kFramesKept = 120;

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string_view>()(k.text);
    for (const std::size_t v : {std::hash<const void*>()(k.font), static_cast<std::size_t>(k.size),
                                static_cast<std::size_t>(k.wrap), static_cast<std::size_t>(k.align)})
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

const TextCache::Entry& TextCache::Get(const Font& font, int pixelSize, int wrapWidth, int align,
                                       std::string_view text) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto it = entries_.find(Key{&font, pixelSize, wrapWidth, align, text});
    if (it == entries_.end()) {
        auto stored = std::make_unique<Stored>(Stored{std::string(text), {}});
        stored->entry = Rasterise(font, pixelSize, wrapWidth, align, text);
        const Key key{&font, pixelSize, wrapWidth, align, stored->text};
        it = entries_.emplace(key, std::move(stored)).first;
    }
    it->second->entry.lastUsed = frame_;
    return it->second->entry;
}

// The smallest rectangle holding every pixel with any coverage, grown by one pixel inside the raster:
// filtered sampling reaches one pixel past the coverage, so a text mesh drawn smaller or larger than its
// raster shows the same pixels as with the whole raster. Empty when nothing is covered.
static PixelRect Ink(const Texture& raster) {
    PixelRect ink;
    const auto pixels = raster.Pixels();
    for (int y = 0; y < raster.Height(); ++y) {
        const Color32* row = &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.Width())];
        for (int x = 0; x < raster.Width(); ++x)
            if (row[x].a != 0) ink.Include(x, y);
    }
    if (ink.Empty()) return ink;
    return {std::max(0, ink.x0 - 1), std::max(0, ink.y0 - 1), std::min(raster.Width(), ink.x1 + 1),
            std::min(raster.Height(), ink.y1 + 1)};
}

// A damaged font file must not end the game in the middle of a frame: its labels go undrawn.
TextCache::Entry TextCache::Rasterise(const Font& font, int pixelSize, int wrapWidth, int align,
                                      std::string_view text) {
    Entry e;
    try {
        const std::shared_ptr<Texture> raster = raster_.Render(text, {&font, pixelSize, wrapWidth, align});
        e.lineHeight = raster_.LineHeight(font, pixelSize);
        if (raster) {
            e.width = raster->Width();
            e.height = raster->Height();
            e.ink = Ink(*raster);
        }
        if (raster && !e.ink.Empty()) {
            e.slot = atlas_.Place(*raster, e.ink);
            e.texture = atlas_.Page(e.slot.page);
            const auto pw = static_cast<float>(e.texture->Width()),
                       ph = static_cast<float>(e.texture->Height());
            e.uv = {static_cast<float>(e.slot.rect.x0) / pw, static_cast<float>(e.slot.rect.y0) / ph,
                    static_cast<float>(e.ink.Width()) / pw, static_cast<float>(e.ink.Height()) / ph};
        }
    } catch (const RenderError& error) {
        e = Entry{};
        if (log_ && unreadable_.insert(&font).second)
            log_->Warning(std::string(error.what()) + "; its texts are not drawn");
    }
    return e;
}

const TextCache::Entry* TextCache::Label(const TextMesh& mesh, const Font* defaultFont) {
    const Font* font = mesh.font ? mesh.font.get() : defaultFont;
    if (!font || mesh.text.empty()) return nullptr;
    return &Get(*font, mesh.fontSize, 0, static_cast<int>(mesh.alignment), mesh.text);
}

void TextCache::Prepare(const Scene& scene, const Font* defaultFont) {
    for (const TextMesh* mesh : scene.ComponentsOf<TextMesh>())
        if (mesh->Enabled() && mesh->gameObject().ActiveInHierarchy()) Label(*mesh, defaultFont);
}

const Font* TextCache::DefaultFont(Services& s) {
    if (!fontLooked_) {
        // Set before the load, so a failed load is not repeated on later calls.
        fontLooked_ = true;
        try {
            defaultFont_ = s.assets.Load<Font>(kDefaultFontPath);
        } catch (const std::exception& e) {
            s.log.Warning(std::string("text is not drawn without its font: ") + e.what());
        }
    }
    return defaultFont_.get();
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& kv) {
        const Entry& e = kv.second->entry;
        if (frame_ - e.lastUsed <= kFramesKept) return false;
        if (e.texture) atlas_.Free(e.slot);
        return true;
    });
}

std::optional<Vec2> TextCache::WhiteUv(const Texture* texture) const {
    for (std::size_t i = 0; texture && i < atlas_.PageCount(); ++i)
        if (atlas_.Page(i).get() == texture) return atlas_.WhiteUv(i);
    return std::nullopt;
}

}  // namespace engine::gl
