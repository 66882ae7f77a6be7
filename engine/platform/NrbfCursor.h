#pragma once
// Reads the little-endian fields of MS-NRBF data front to back; every failure is an NrbfError at the offset
// of the field, naming it (`what`).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::nrbf {

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    std::uint8_t U8(std::string_view what) { return Take(1, what)[0]; }
    std::int32_t I32(std::string_view what);
    std::int64_t I64(std::string_view what);
    std::uint64_t U64(std::string_view what);
    // A LengthPrefixedString: the byte length in 7-bit groups (1 to 5 bytes, shortest form, at most
    // kNrbfMaxStringBytes), then that many bytes of UTF-8.
    std::string String(std::string_view what);

private:
    std::span<const std::uint8_t> Take(std::size_t count, std::string_view what);
    std::uint64_t LittleEndian(std::size_t count, std::string_view what);
    std::size_t StringLength(std::string_view what);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace engine::nrbf
