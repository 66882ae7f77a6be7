#include "engine/render/LabelAtlas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

static constexpr Color32 kClear{255, 255, 255, 0};
static constexpr int kWhiteSide = 3;

// A shelf may be this much taller than a label it takes, so that few rows go to waste.
static bool ShelfFits(int shelfHeight, int height) {
    return shelfHeight >= height && shelfHeight <= height + height / 4 + 2;
}

std::size_t LabelAtlas::NewPage(int width, int height) {
    PageData p;
    p.texture = std::make_shared<Texture>(width, height, kClear);
    p.texture->SetName("label atlas " + std::to_string(pages_.size()));
    p.texture->SetWrap(TextureWrap::Clamp);
    p.texture->SetFilter(TextureFilter::Linear);
    pages_.push_back(std::move(p));
    return pages_.size() - 1;
}

// A page for one large label, in the place of one given back if there is any.
std::size_t LabelAtlas::OwnPage(int width, int height) {
    const std::size_t index = NewPage(width, height);
    for (std::size_t i = 0; i < index; ++i) {
        if (pages_[i].texture) continue;
        std::swap(pages_[i], pages_[index]);
        pages_[i].texture->SetName("label atlas " + std::to_string(i));
        pages_.pop_back();
        return i;
    }
    return index;
}

bool LabelAtlas::TryPlace(std::size_t page, int w, int h, Slot& slot) {
    PageData& p = pages_[page];
    const int width = p.texture->Width(), height = p.texture->Height();
    const int pw = w + 2 * kBorder, ph = h + 2 * kBorder;
    Shelf* best = nullptr;
    int at = 0;
    for (Shelf& s : p.shelves) {
        if (!ShelfFits(s.height, ph) || (best && s.height >= best->height)) continue;
        const auto gap =
            std::find_if(s.gaps.begin(), s.gaps.end(), [&](const Gap& g) { return g.x1 - g.x0 >= pw; });
        if (gap != s.gaps.end()) {
            best = &s;
            at = gap->x0;
        } else if (s.end + pw <= width) {
            best = &s;
            at = s.end;
        }
    }
    if (!best) {
        if (p.top + ph > height || pw > width) return false;
        p.shelves.push_back({p.top, ph, 0, {}, 0});
        p.top += ph;
        best = &p.shelves.back();
        at = 0;
    }
    Shelf& s = *best;
    if (at == s.end) {
        s.end += pw;
    } else {
        const auto gap = std::find_if(s.gaps.begin(), s.gaps.end(), [&](const Gap& g) { return g.x0 == at; });
        gap->x0 += pw;
        if (gap->x0 >= gap->x1) s.gaps.erase(gap);
    }
    ++s.live;
    ++p.live;
    slot.page = page;
    slot.rect = {at + kBorder, s.y + kBorder, at + kBorder + w, s.y + kBorder + h};
    return true;
}

// The part and its border, read from the raster as a clamped texture reads it.
void LabelAtlas::Write(const Texture& raster, const PixelRect& part, const Slot& slot) {
    Texture& page = *pages_[slot.page].texture;
    const PixelRect& r = slot.rect;
    for (int y = r.y0 - kBorder; y < r.y1 + kBorder; ++y) {
        const int sy = std::clamp(part.y0 + y - r.y0, 0, raster.Height() - 1);
        for (int x = r.x0 - kBorder; x < r.x1 + kBorder; ++x) {
            const int sx = std::clamp(part.x0 + x - r.x0, 0, raster.Width() - 1);
            page.SetPixel32(x, y, raster.GetPixel32(sx, sy));
        }
    }
    page.Apply();
}

LabelAtlas::Slot LabelAtlas::Place(const Texture& raster, const PixelRect& part) {
    if (part.Empty() || part.x0 < 0 || part.y0 < 0 || part.x1 > raster.Width() || part.y1 > raster.Height())
        throw std::invalid_argument("LabelAtlas::Place: the part does not lie inside the raster");
    const int w = part.Width(), h = part.Height();
    Slot slot;
    if (w + 2 * kBorder > kPageSize || h + 2 * kBorder > kPageSize) {
        TryPlace(OwnPage(w + 2 * kBorder, h + 2 * kBorder), w, h, slot);
    } else {
        bool placed = false;
        for (std::size_t i = 0; i < pages_.size() && !placed; ++i)
            placed = WhiteUv(i) && TryPlace(i, w, h, slot);
        if (!placed) {
            const std::size_t page = NewPage(kPageSize, kPageSize);
            Slot white;
            TryPlace(page, kWhiteSide, kWhiteSide, white);
            Write(Texture(kWhiteSide, kWhiteSide, Color32{255, 255, 255, 255}),
                  {0, 0, kWhiteSide, kWhiteSide}, white);
            TryPlace(page, w, h, slot);
        }
    }
    Write(raster, part, slot);
    ++live_;
    return slot;
}

void LabelAtlas::Free(const Slot& slot) {
    PageData& p = pages_.at(slot.page);
    if (!p.texture) throw std::logic_error("LabelAtlas::Free: the slot's page was given back");
    const auto shelf = std::find_if(p.shelves.begin(), p.shelves.end(),
                                    [&](const Shelf& s) { return s.y + kBorder == slot.rect.y0; });
    if (shelf == p.shelves.end() || shelf->live == 0)
        throw std::logic_error("LabelAtlas::Free: the slot is not in its page");
    Shelf& s = *shelf;
    s.gaps.push_back({slot.rect.x0 - kBorder, slot.rect.x1 + kBorder});
    std::sort(s.gaps.begin(), s.gaps.end(), [](const Gap& a, const Gap& b) { return a.x0 < b.x0; });
    std::vector<Gap> merged;
    for (const Gap& g : s.gaps) {
        if (!merged.empty() && merged.back().x1 == g.x0)
            merged.back().x1 = g.x1;
        else
            merged.push_back(g);
    }
    if (!merged.empty() && merged.back().x1 == s.end) {
        s.end = merged.back().x0;
        merged.pop_back();
    }
    s.gaps = std::move(merged);
    --s.live;
    --p.live;
    --live_;
    // The topmost shelf, once empty, gives its rows back, so that a shelf of another height can take them.
    while (!p.shelves.empty() && p.shelves.back().live == 0) {
        p.top = p.shelves.back().y;
        p.shelves.pop_back();
    }
    // A large label's own page goes with it: large texts that keep changing must not keep pages.
    if (p.live == 0 && !WhiteUv(slot.page)) p = PageData{};
}

std::optional<Vec2> LabelAtlas::WhiteUv(std::size_t page) const {
    const std::shared_ptr<Texture>& texture = pages_.at(page).texture;
    if (!texture || texture->Width() != kPageSize || texture->Height() != kPageSize) return std::nullopt;
    const Texture& t = *texture;
    // The white block is the first placement of a shared page: the centre of its middle texel.
    const float c = static_cast<float>(kBorder) + kWhiteSide * 0.5f;
    return Vec2(c / static_cast<float>(t.Width()), c / static_cast<float>(t.Height()));
}

}  // namespace engine
