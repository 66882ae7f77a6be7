#include "game/state/BenchFile.h"

#include <fmt/format.h>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>

namespace game {

namespace {

constexpr std::string_view kMagic = "SWKBENCH";
constexpr std::size_t kHeader = 8 + 4 + 4;
constexpr std::size_t kTrailer = 4;
static_assert(sizeof(engine::Color32) == 4, "texels are copied as RGBA bytes");

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint32_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFFu);
        U16(v >> 16);
    }
    void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
    void Text(std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : bytes_(b) {}
    std::uint8_t U8(const char* what) {
        Need(1, what);
        return bytes_[at_++];
    }
    std::uint32_t U16(const char* what) {
        Need(2, what);
        const std::uint32_t v = bytes_[at_] | (std::uint32_t{bytes_[at_ + 1]} << 8);
        at_ += 2;
        return v;
    }
    std::uint32_t U32(const char* what) {
        Need(4, what);
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | bytes_[at_ + static_cast<std::size_t>(k)];
        at_ += 4;
        return v;
    }
    int I32(const char* what) { return static_cast<int>(U32(what)); }
    std::span<const std::uint8_t> Take(std::size_t n, const char* what) {
        Need(n, what);
        const auto out = bytes_.subspan(at_, n);
        at_ += n;
        return out;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    void Need(std::size_t n, const char* what) const {
        if (bytes_.size() - at_ < n) throw BenchFileError(fmt::format("it ends inside {}", what));
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

void CheckSides(int width, int height, std::size_t texels) {
    const bool none = width == 0 && height == 0;
    if (!none && (width < 1 || height < 1 || width > kBenchMaxSide || height > kBenchMaxSide))
        throw BenchFileError(fmt::format("its texture is {} x {} texels", width, height));
    if (texels != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw BenchFileError(
            fmt::format("its texture is {} x {} but holds {} texels", width, height, texels));
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> EncodeBench(const BenchRecord& r) {
    CheckSides(r.width, r.height, r.texels.size());
    if (r.notes.size() > 0xFFFF) throw BenchFileError(fmt::format("{} notes are too many", r.notes.size()));
    Writer body;
    body.I32(r.order);
    body.I32(r.toyIndex);
    body.U8(static_cast<std::uint8_t>(r.status));
    body.I32(r.percent);
    body.I32(r.paid);
    body.U8(r.onBench ? 1 : 0);
    body.U16(static_cast<std::uint32_t>(r.width));
    body.U16(static_cast<std::uint32_t>(r.height));
    const std::size_t at = body.bytes.size();
    body.bytes.resize(at + r.texels.size() * 4);
    if (!r.texels.empty()) std::memcpy(&body.bytes[at], r.texels.data(), r.texels.size() * 4);
    body.U16(static_cast<std::uint32_t>(r.notes.size()));
    for (const BenchRecord::Note& n : r.notes) {
        if (n.name.size() > 0xFFFF) throw BenchFileError("a note's name is longer than 65535 bytes");
        body.U16(static_cast<std::uint32_t>(n.name.size()));
        body.Text(n.name);
        body.I32(n.order);
        body.I32(n.customer);
    }
    Writer file;
    file.Text(kMagic);
    file.U32(kBenchFileVersion);
    file.U32(static_cast<std::uint32_t>(body.bytes.size()));
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
    file.U32(Crc32(file.bytes));
    return std::move(file.bytes);
}

BenchRecord DecodeBench(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw BenchFileError("it is empty");
    if (bytes.size() < kMagic.size() || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        throw BenchFileError("it is not a workbench file of this game");
    Reader header(bytes.subspan(kMagic.size()));
    const std::uint32_t version = header.U32("the header");
    if (version != kBenchFileVersion)
        throw BenchFileError(fmt::format("it has format version {}, and this game reads version {}", version,
                                         kBenchFileVersion));
    const std::uint32_t length = header.U32("the header");
    if (bytes.size() != kHeader + std::size_t{length} + kTrailer)
        throw BenchFileError(fmt::format("it holds {} bytes where its header says {}", bytes.size(),
                                         kHeader + std::size_t{length} + kTrailer));
    Reader trailer(bytes.subspan(kHeader + length));
    const std::uint32_t stored = trailer.U32("the checksum");
    if (stored != Crc32(bytes.first(kHeader + length)))
        throw BenchFileError("its checksum does not match its content");

    Reader in(bytes.subspan(kHeader, length));
    BenchRecord r;
    r.order = in.I32("the order");
    r.toyIndex = in.I32("the order");
    const std::uint8_t status = in.U8("the order");
    if (status > static_cast<std::uint8_t>(BenchRecord::Status::Closed))
        throw BenchFileError(fmt::format("its order status is {}", status));
    r.status = static_cast<BenchRecord::Status>(status);
    r.percent = in.I32("the payment");
    r.paid = in.I32("the payment");
    const std::uint8_t onBench = in.U8("the order");
    if (onBench > 1) throw BenchFileError(fmt::format("its toy-on-bench flag is {}", onBench));
    r.onBench = onBench == 1;
    r.width = static_cast<int>(in.U16("the texture"));
    r.height = static_cast<int>(in.U16("the texture"));
    const std::size_t texels = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
    CheckSides(r.width, r.height, texels);
    if (r.onBench != (texels > 0)) throw BenchFileError("its toy-on-bench flag and its texture disagree");
    const auto raw = in.Take(texels * 4, "the texture");
    r.texels.resize(texels);
    if (texels) std::memcpy(r.texels.data(), raw.data(), raw.size());
    const std::uint32_t notes = in.U16("the notes");
    r.notes.reserve(notes);
    for (std::uint32_t k = 0; k < notes; ++k) {
        BenchRecord::Note n;
        const auto name = in.Take(in.U16("a note"), "a note's name");
        n.name.assign(name.begin(), name.end());
        n.order = in.I32("a note");
        n.customer = in.I32("a note");
        r.notes.push_back(std::move(n));
    }
    if (in.Left() != 0) throw BenchFileError(fmt::format("{} bytes follow its last note", in.Left()));
    return r;
}

}  // namespace game
