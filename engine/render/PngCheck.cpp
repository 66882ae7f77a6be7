#include "engine/render/PngCheck.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/AssetCache.h"

namespace engine {

namespace {

std::uint32_t Be32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// The bytes the image data inflates to for this header: each row of each pass is a filter byte and its
// pixels. 0 when the header is not one the decoder takes.
std::uint64_t InflatedBytes(std::string_view ihdr) {
    const std::uint64_t w = Be32(ihdr, 0), h = Be32(ihdr, 4);
    const unsigned depth = static_cast<unsigned char>(ihdr[8]), colour = static_cast<unsigned char>(ihdr[9]);
    const bool interlaced = ihdr[12] != 0;
    const std::array<unsigned, 7> channelsOf = {1, 0, 3, 1, 2, 0, 4};
    if (colour >= channelsOf.size() || channelsOf[colour] == 0 || depth == 0 || depth > 16) return 0;
    const std::uint64_t bits = std::uint64_t{channelsOf[colour]} * depth;
    const auto rows = [&](std::uint64_t pw, std::uint64_t ph) {
        return pw == 0 || ph == 0 ? 0 : ph * (1 + (pw * bits + 7) / 8);
    };
    if (!interlaced) return rows(w, h);
    // Adam7: each pass's origin and spacing across and down.
    constexpr unsigned kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const auto& p : kPass)
        total +=
            rows(w > p[0] ? (w - p[0] + p[2] - 1) / p[2] : 0, h > p[1] ? (h - p[1] + p[3] - 1) / p[3] : 0);
    return total;
}

}  // namespace

void CheckPngStructure(std::string_view bytes, const std::string& what) {
    std::vector<std::string_view> data;  // the IDAT chunks' contents, in order
    std::string_view ihdr;
    bool raw = false;  // Apple's CgBI files hold deflate data without the zlib wrapper
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint64_t length = Be32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length + 12 > bytes.size() - at)
            throw AssetError(what + " is not a readable PNG: its chunk '" + std::string(type) +
                             "' runs past the end of the file");
        const std::string_view body = bytes.substr(at + 8, length);
        if (type == "IHDR" && length == 13) ihdr = body;
        if (type == "CgBI") raw = true;
        if (type == "IDAT") data.push_back(body);
        if (type == "IEND") break;
        at += 12 + length;
    }
    if (ihdr.empty() || data.empty()) return;
    const std::uint64_t allowed = InflatedBytes(ihdr);
    z_stream z{};
    if (inflateInit2(&z, raw ? -15 : 15) != Z_OK) throw AssetError(what + " cannot be checked (zlib)");
    std::array<unsigned char, 1 << 16> scratch;
    std::uint64_t inflated = 0;
    int status = Z_OK;
    for (std::size_t i = 0; i < data.size() && (status == Z_OK || status == Z_BUF_ERROR); ++i) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data[i].data()));
        z.avail_in = static_cast<uInt>(data[i].size());
        do {
            z.next_out = scratch.data();
            z.avail_out = static_cast<uInt>(scratch.size());
            status = inflate(&z, Z_NO_FLUSH);
            inflated += scratch.size() - z.avail_out;
            if (inflated > allowed) {
                inflateEnd(&z);
                throw AssetError(what + " is not a readable PNG: its image data inflates to more than the " +
                                 std::to_string(allowed) + " bytes its size needs");
            }
        } while (status == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
    }
    // The end of the data, or damage in it: the decoder tells which.
    inflateEnd(&z);
}

}  // namespace engine
