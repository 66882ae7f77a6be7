#include "engine/audio/SoundHeader.h"

#include <array>
#include <cstdint>

#include "engine/scene/AssetCache.h"

namespace engine {

namespace {

constexpr int kMinRate = 1000, kMaxRate = 192000, kMaxChannels = 8;
constexpr double kMaxSeconds = 3600.0;

std::uint32_t U32(std::string_view b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint8_t U8(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]);
}

void CheckShape(int channels, long long rate) {
    if (channels < 1 || channels > kMaxChannels)
        throw AssetError("it has " + std::to_string(channels) + " channels; 1 to 8 are playable");
    if (rate < kMinRate || rate > kMaxRate)
        throw AssetError("its rate of " + std::to_string(rate) +
                         " samples a second lies outside 1000 to 192000");
}

void CheckLength(double seconds) {
    if (seconds > kMaxSeconds) throw AssetError("it lasts longer than an hour, the most the game plays");
}

// RIFF/WAVE: chunks of a four-letter id and a 32-bit size, padded to even sizes; "fmt " before "data".
SoundHeader ReadWav(std::string_view b) {
    if (b.size() < 12 || b.substr(8, 4) != "WAVE") throw AssetError("it is a RIFF file but not a WAVE one");
    SoundHeader h;
    h.format = SoundHeader::Format::Wav;
    std::uint32_t blockAlign = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body)
            throw AssetError("its \"" + std::string(id) + "\" chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) throw AssetError("its format chunk is too short");
            int tag = U16(b, body);
            const int bits = U16(b, body + 14);
            if (tag == 0xFFFE && size >= 26) tag = U16(b, body + 24);  // the extensible form's subformat
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool real = tag == 3 && (bits == 32 || bits == 64);
            if (!pcm && !real)
                throw AssetError("its samples (format " + std::to_string(tag) + ", " + std::to_string(bits) +
                                 " bits) are neither PCM nor float");
            h.channels = U16(b, body + 2);
            CheckShape(h.channels, U32(b, body + 4));
            h.frequency = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            if (blockAlign != static_cast<std::uint32_t>(h.channels * bits / 8))
                throw AssetError("its block size does not match its channels and bits");
        } else if (id == "data") {
            if (blockAlign == 0) throw AssetError("its data chunk comes before its format chunk");
            h.seconds = static_cast<double>(size / blockAlign) / h.frequency;
            CheckLength(h.seconds);
            return h;
        }
        at = body + size + (size & 1u);
    }
    throw AssetError(blockAlign == 0 ? "it has no format chunk" : "it has no data chunk");
}

// Ogg's page checksum: CRC-32 of polynomial 0x04C11DB7, not reflected, over the page with its
// checksum field taken as zero.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        t[i] = r;
    }
    return t;
}();

struct Page {
    std::size_t begin = 0, header = 0, end = 0;  // offsets: page start, body start, page end
    std::uint8_t type = 0;
    std::int64_t granule = 0;
    std::uint32_t serial = 0;
};

// The page that starts at `at`, when one whole, well-formed page with the right checksum does.
bool ReadPage(std::string_view b, std::size_t at, Page& page) {
    if (at > b.size() || b.size() - at < 27 || b.substr(at, 4) != "OggS" || U8(b, at + 4) != 0) return false;
    const std::size_t segments = U8(b, at + 26);
    if (b.size() - at < 27 + segments) return false;
    std::size_t body = 0;
    for (std::size_t s = 0; s < segments; ++s) body += U8(b, at + 27 + s);
    if (b.size() - at - 27 - segments < body) return false;
    page.begin = at, page.header = at + 27 + segments, page.end = page.header + body;
    page.type = U8(b, at + 5);
    page.granule = static_cast<std::int64_t>(static_cast<std::uint64_t>(U32(b, at + 6)) |
                                             (static_cast<std::uint64_t>(U32(b, at + 10)) << 32));
    page.serial = U32(b, at + 14);
    std::uint32_t crc = 0;
    for (std::size_t i = at; i < page.end; ++i) {
        const std::uint8_t byte = i >= at + 22 && i < at + 26 ? 0 : U8(b, i);
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFFu];
    }
    return crc == U32(b, at + 22);
}

// Ogg Vorbis: the first page opens the stream and holds the whole identification header.
SoundHeader ReadOgg(std::string_view b) {
    Page first;
    if (!ReadPage(b, 0, first)) throw AssetError("its first Ogg page is cut short or fails its checksum");
    if (!(first.type & 0x02)) throw AssetError("its first Ogg page does not begin a stream");
    const std::size_t segments = U8(b, 26);
    if (segments == 0 || U8(b, 27) >= 255)
        throw AssetError("its first Ogg page does not hold a whole header");
    const std::size_t packet = first.header, length = U8(b, 27);
    if (length < 30 || b.substr(packet, 7) != std::string_view("\x01vorbis", 7))
        throw AssetError("it is an Ogg file but not an Ogg Vorbis one");
    if (U32(b, packet + 7) != 0) throw AssetError("its Vorbis version is not 0");
    SoundHeader h;
    h.format = SoundHeader::Format::Ogg;
    h.channels = U8(b, packet + 11);
    const std::uint32_t rate = U32(b, packet + 12);
    CheckShape(h.channels, rate);
    h.frequency = static_cast<int>(rate);
    const int small = U8(b, packet + 28) & 0x0F, large = U8(b, packet + 28) >> 4;
    if (small < 6 || large > 13 || small > large || !(U8(b, packet + 29) & 1))
        throw AssetError("its Vorbis identification header is malformed");
    // Every page whole, with its checksum, of the one stream, one after another to the end of the file:
    // the decoder gets no other stream, no chained one, no gap and no trailing bytes. The last page's
    // granule position is the number of samples.
    Page page = first;
    while (page.end < b.size()) {
        Page next;
        if (!ReadPage(b, page.end, next))
            throw AssetError("its Ogg pages do not run whole, with their checksums, to the end of the file");
        if (next.serial != first.serial || (next.type & 0x02))
            throw AssetError("it holds more than one Ogg stream");
        page = next;
    }
    if (page.granule < 0) throw AssetError("its last Ogg page gives no length");
    h.seconds = static_cast<double>(page.granule) / h.frequency;
    CheckLength(h.seconds);
    return h;
}

}  // namespace

SoundHeader ReadSoundHeader(std::string_view bytes) {
    if (bytes.substr(0, 4) == "RIFF") return ReadWav(bytes);
    if (bytes.substr(0, 4) == "OggS") return ReadOgg(bytes);
    throw AssetError("it is neither a WAV nor an Ogg Vorbis file");
}

}  // namespace engine
