#pragma once
// Shared pages that rasterised labels are packed into, so that the labels of a frame draw from one
// texture (and, in the order they come, in one draw) instead of one texture each. CPU only: a page is a
// Texture, and the renderer uploads the region each placement applied.
//
// Pages are kPageSize pixels a side, white with alpha 0 where nothing is placed; a label larger than that
// gets a page of its own, given back (Page() then null) when the label is freed. Every placed part has a
// border of its own, kBorder pixels wide, holding what a clamped texture of the whole raster shows there (the
// raster's pixels around the part, its edge pixels repeated past its edges), so that filtered sampling within
// kBorder - 1 pixels of the part sees what it saw on a texture of its own. When no shelf of the pages has
// room, a new page starts. A freed slot's room is reused by later labels of its shelf. Each shared page also
// holds a small white block (WhiteUv), so that untextured quads can be drawn in the same draw as the labels
// around them.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Texture.h"

namespace engine {

class LabelAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kBorder = 2;

    struct Slot {
        std::size_t page = 0;
        PixelRect rect;  // where the part lies in the page, without its border
    };

    // Copies the pixels of `part` of `raster` (the whole of it by default; `part` must lie inside it and
    // not be empty) into free room and applies them. A part wider or taller than a page less its gutters
    // starts a page of its own size. Throws std::invalid_argument for a part outside the raster.
    Slot Place(const Texture& raster, const PixelRect& part);
    Slot Place(const Texture& raster) { return Place(raster, {0, 0, raster.Width(), raster.Height()}); }
    // Gives the slot's room back; the slot must come from this atlas and not have been freed already
    // (throws std::logic_error for a slot of no shelf).
    void Free(const Slot& slot);

    // Pages, including the places of large labels' pages given back (null; reused by later ones).
    std::size_t PageCount() const { return pages_.size(); }
    const std::shared_ptr<Texture>& Page(std::size_t index) const { return pages_[index].texture; }
    // Texture coordinates of a texel inside the page's white block (sampling there gives opaque white);
    // none for a page of one large label.
    std::optional<Vec2> WhiteUv(std::size_t page) const;
    // Labels placed and not freed, over all pages.
    std::size_t Live() const { return live_; }

private:
    struct Gap {
        int x0, x1;  // free columns of a shelf, borders included
    };
    struct Shelf {
        int y = 0, height = 0;  // rows, borders included
        int end = 0;            // first column never used
        std::vector<Gap> gaps;  // freed columns before `end`
        int live = 0;
    };
    struct PageData {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int top = 0;  // first row no shelf has taken
        int live = 0;
    };
    bool TryPlace(std::size_t page, int w, int h, Slot& slot);
    std::size_t NewPage(int width, int height);
    std::size_t OwnPage(int width, int height);
    void Write(const Texture& raster, const PixelRect& part, const Slot& slot);

    std::vector<PageData> pages_;
    std::size_t live_ = 0;
};

}  // namespace engine
