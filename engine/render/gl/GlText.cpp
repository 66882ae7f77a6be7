#include "engine/render/gl/GlText.h"

#include <algorithm>

namespace engine::gl {

static constexpr long kFramesKept = 120;

const TextCache::Entry& TextCache::Get(const Font& font, int pixelSize, int wrapWidth, int align,
                                       std::string_view text) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&font)) + ':' +
                      std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' +
                      std::to_string(align) + ':';
    key.append(text);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        e.texture = raster_.Render(text, {&font, pixelSize, wrapWidth, align});
        e.lineHeight = raster_.LineHeight(font, pixelSize);
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kFramesKept; });
}

}  // namespace engine::gl
