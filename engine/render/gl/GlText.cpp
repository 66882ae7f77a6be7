/*
 * Turns text into textures once and hands the same raster out again while it stays in use. Label
 * and Prepare go through Get, which looks the raster up by key, makes it if absent and stamps it
 * with the current frame. EndFrame advances that frame count and drops stale rasters, so a
 * reference from Get should not be held across it.
 */
#include "engine/render/gl/GlText.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/RenderError.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

namespace engine::gl {

static constexpr long kFramesKept = 120;

const TextCache::Entry& TextCache::Get(const Font& font, int pixelSize, int wrapWidth, int align,
                                       std::string_view text) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    // The text comes last, after the numbers, so a colon inside it cannot make two different
    // requests share a key. The size is clamped first, so sizes 2 and 4 share one raster.
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&font)) + ':' +
                      std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' +
                      std::to_string(align) + ':';
    key.append(text);
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_.emplace(std::move(key), Rasterise(font, pixelSize, wrapWidth, align, text)).first;
    it->second.lastUsed = frame_;
    return it->second;
}

// A damaged font file must not end the game in the middle of a frame: its labels go undrawn.
TextCache::Entry TextCache::Rasterise(const Font& font, int pixelSize, int wrapWidth, int align,
                                      std::string_view text) {
    Entry e;
    try {
        e.texture = raster_.Render(text, {&font, pixelSize, wrapWidth, align});
        e.lineHeight = raster_.LineHeight(font, pixelSize);
    } catch (const RenderError& error) {
        // LineHeight may throw after the texture was set, so the entry is emptied whole. Get
        // stores it all the same, which keeps a bad font from being tried again every frame.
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
    // A raster last used in frame 0 survives while the count is at most 120 and goes when it
    // reaches 121.
    std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kFramesKept; });
}

}  // namespace engine::gl
