/*
 * Renders the toys as a contact sheet, six to a row, with two views of each stacked in a
 * double-height cell.
 */
#include "tools/kit/Preview.h"

#include <fstream>

#include "tools/kit/Raster.h"

namespace swirlkit::kit {

void WriteLineup(const std::vector<BuiltToy>& toys, const std::filesystem::path& file) {
    constexpr int kCell = 160;
    const int n = static_cast<int>(toys.size());
    // Rounds up, so 7 toys give (7 + 5) / 6 = 2 rows.
    const int cols = 6, rows = (n + cols - 1) / cols;
    Image sheet(cols * kCell, rows * kCell * 2, {236, 228, 214, 255});
    for (int i = 0; i < n; ++i) {
        const auto& t = toys[static_cast<std::size_t>(i)];
        for (int k = 0; k < 2; ++k) {
            const Image pic = RenderPicture(t.model.mesh, t.textures.finished, FrontView(t.model.mesh, k ? 150.0f : 25.0f, 15.0f), kCell);
            // y grows upward, so the row is counted from the top and the first view lands above
            // the second. Toy 7 of 12 goes to x 160, with its views at y 160 and y 0.
            const int ox = (i % cols) * kCell, oy = ((rows - 1 - i / cols) * 2 + (1 - k)) * kCell;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) sheet.Blend(ox + x, oy + y, pic.At(x, y), 1.0f);
        }
    }
    const auto bytes = EncodePng(sheet);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace swirlkit::kit
