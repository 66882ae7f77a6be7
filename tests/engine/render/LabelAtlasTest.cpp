#include "engine/render/LabelAtlas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// A raster whose every pixel names it and its place, so that a pixel in a page tells whose it is.
Texture Raster(int w, int h, std::uint8_t id) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel32(x, y, {id, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255});
    return t;
}

PixelRect WithBorder(const PixelRect& r) {
    const int b = LabelAtlas::kBorder;
    return {r.x0 - b, r.y0 - b, r.x1 + b, r.y1 + b};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Every placed raster still reads back whole from its page: nothing placed later wrote over it.
void ExpectIntact(const LabelAtlas& atlas, const std::vector<LabelAtlas::Slot>& slots,
                  const std::vector<Texture>& rasters) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Texture& page = *atlas.Page(slots[i].page);
        const PixelRect& r = slots[i].rect;
        ASSERT_EQ(r.Width(), rasters[i].Width());
        ASSERT_EQ(r.Height(), rasters[i].Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                ASSERT_EQ(page.GetPixel32(r.x0 + x, r.y0 + y), rasters[i].GetPixel32(x, y))
                    << "raster " << i << " at " << x << ", " << y;
    }
}

TEST(LabelAtlas, LabelsOfMixedSizesArePackedWithoutOverlapInsideTheirPage) {
    LabelAtlas atlas;
    std::vector<Texture> rasters;
    std::vector<LabelAtlas::Slot> slots;
    const int sizes[][2] = {{40, 17}, {3, 3}, {120, 17}, {17, 40}, {60, 33}, {1, 1}, {250, 17}, {90, 18}};
    for (int i = 0; i < 200; ++i) {
        const auto& s = sizes[i % std::size(sizes)];
        rasters.push_back(Raster(s[0] + i % 7, s[1], static_cast<std::uint8_t>(i)));
        slots.push_back(atlas.Place(rasters.back()));
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Texture& page = *atlas.Page(slots[i].page);
        const PixelRect b = WithBorder(slots[i].rect);
        EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= page.Width() && b.y1 <= page.Height()) << i;
        for (std::size_t j = 0; j < i; ++j) {
            if (slots[j].page != slots[i].page) continue;
            EXPECT_FALSE(Overlap(b, WithBorder(slots[j].rect))) << i << " " << j;
        }
    }
    ExpectIntact(atlas, slots, rasters);
    EXPECT_EQ(atlas.Live(), 200u);
}

TEST(LabelAtlas, AFullPageStartsAnotherAndKeepsWhatItHolds) {
    LabelAtlas atlas;
    std::vector<Texture> rasters;
    std::vector<LabelAtlas::Slot> slots;
    while (atlas.PageCount() < 2) {
        rasters.push_back(Raster(200, 100, static_cast<std::uint8_t>(rasters.size())));
        slots.push_back(atlas.Place(rasters.back()));
    }
    EXPECT_EQ(slots.back().page, 1u);
    EXPECT_GT(slots.size(), 20u) << "the first page took too few";
    ExpectIntact(atlas, slots, rasters);
    EXPECT_TRUE(atlas.WhiteUv(1).has_value());
}

TEST(LabelAtlas, ALabelLargerThanAPageGetsAPageOfItsOwn) {
    LabelAtlas atlas;
    const Texture small = Raster(10, 10, 1), large = Raster(LabelAtlas::kPageSize + 5, 20, 2);
    const auto a = atlas.Place(small);
    const auto b = atlas.Place(large);
    EXPECT_NE(a.page, b.page);
    EXPECT_FALSE(atlas.WhiteUv(b.page).has_value());
    ExpectIntact(atlas, {a, b}, {small, large});
    // Later small labels go on a shared page, not on the large label's.
    EXPECT_EQ(atlas.Place(small).page, a.page);
    // Freed, the large label's page goes, and the next large label takes its place.
    atlas.Free(b);
    EXPECT_EQ(atlas.Page(b.page), nullptr);
    const Texture other = Raster(30, LabelAtlas::kPageSize + 1, 3);
    const auto c = atlas.Place(other);
    EXPECT_EQ(c.page, b.page);
    EXPECT_EQ(atlas.PageCount(), 2u);
    ExpectIntact(atlas, {a, c}, {small, other});
}

TEST(LabelAtlas, FreedRoomIsTakenAgainBeforeANewPage) {
    LabelAtlas atlas;
    std::vector<LabelAtlas::Slot> slots;
    while (atlas.PageCount() < 2) slots.push_back(atlas.Place(Raster(300, 50, 1)));
    const std::size_t pages = atlas.PageCount();
    // A middle one freed: a label of its size takes its very place.
    const LabelAtlas::Slot middle = slots[slots.size() / 2];
    atlas.Free(middle);
    const LabelAtlas::Slot again = atlas.Place(Raster(300, 50, 2));
    EXPECT_EQ(again.page, middle.page);
    EXPECT_EQ(again.rect, middle.rect);
    // Everything freed: a page's worth of labels of another height fits without another page.
    atlas.Free(again);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (i != slots.size() / 2) atlas.Free(slots[i]);
    EXPECT_EQ(atlas.Live(), 0u);
    for (std::size_t i = 0; i < slots.size() - 2; ++i) atlas.Place(Raster(300, 70, 3));
    EXPECT_EQ(atlas.PageCount(), pages);
}

// Sampled with filtering, the border shows what a clamped texture of the raster would: its edge pixels
// repeated where the part ends at the raster's edge, and the raster's own pixels around a part inside it.
TEST(LabelAtlas, TheBorderHoldsWhatAClampedRasterShowsThere) {
    LabelAtlas atlas;
    const Texture raster = Raster(8, 6, 9);
    const auto whole = atlas.Place(raster);
    const Texture& page = *atlas.Page(whole.page);
    const PixelRect& r = whole.rect;
    EXPECT_EQ(page.GetPixel32(r.x0 - 1, r.y0), raster.GetPixel32(0, 0));
    EXPECT_EQ(page.GetPixel32(r.x0 - 2, r.y0 - 2), raster.GetPixel32(0, 0));
    EXPECT_EQ(page.GetPixel32(r.x1 + 1, r.y1), raster.GetPixel32(7, 5));
    const auto part = atlas.Place(raster, {2, 1, 5, 4});
    const PixelRect& p = part.rect;
    EXPECT_EQ(page.GetPixel32(p.x0, p.y0), raster.GetPixel32(2, 1));
    EXPECT_EQ(page.GetPixel32(p.x0 - 1, p.y0 - 1), raster.GetPixel32(1, 0));
    EXPECT_EQ(page.GetPixel32(p.x1, p.y1 + 1), raster.GetPixel32(5, 5));
    EXPECT_THROW(atlas.Place(raster, {2, 1, 9, 4}), std::invalid_argument);
}

TEST(LabelAtlas, TheWhiteBlockIsOpaqueWhiteAroundItsTexel) {
    LabelAtlas atlas;
    atlas.Place(Raster(5, 5, 1));
    const Texture& page = *atlas.Page(0);
    const Vec2 uv = *atlas.WhiteUv(0);
    const int x = static_cast<int>(uv.x * static_cast<float>(page.Width())),
              y = static_cast<int>(uv.y * static_cast<float>(page.Height()));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(page.GetPixel32(x + dx, y + dy), (Color32{255, 255, 255, 255}));
}

TEST(LabelAtlas, FreeingASlotOfNoShelfIsAnError) {
    LabelAtlas atlas;
    const auto s = atlas.Place(Raster(5, 5, 1));
    LabelAtlas::Slot wrong = s;
    wrong.rect.y0 += 500;
    EXPECT_THROW(atlas.Free(wrong), std::logic_error);
}

}  // namespace
}  // namespace engine
