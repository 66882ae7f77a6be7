/*
 * Decodes one field at a time from a borrowed span of bytes, checking bounds as it goes. Each read
 * ends up in Take, the one place that moves the offset, and numbers are assembled on top of it by
 * LittleEndian. A string is read as its length, a limit check, the bytes and then a check of the
 * text, so an oversized length is refused before anything is copied.
 */
#include "engine/platform/NrbfCursor.h"

#include <fmt/format.h>

#include "engine/platform/Bytes.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/NrbfFormat.h"

namespace engine::nrbf {

namespace {

constexpr int kMaxLengthBytes = 5;
// In the fifth byte only the low 3 bits are left below 2^31.
constexpr std::uint8_t kMaxLastLengthByte = 0x07;

}  // namespace

std::span<const std::uint8_t> Cursor::Take(std::size_t count, std::string_view what) {
    // Comparing with what remains can't overflow, as offset_ + count could. The offset has not
    // moved yet when either check throws.
    if (count > Remaining() && count == 1)
        throw NrbfError(offset_, fmt::format("the data ends before {}", what));
    if (count > Remaining())
        throw NrbfError(
            offset_, fmt::format("the data ends after {} of the {} bytes of {}", Remaining(), count, what));
    const auto taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
}

std::uint64_t Cursor::LittleEndian(std::size_t count, std::string_view what) {
    const auto bytes = Take(count, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
    return value;
}

std::int32_t Cursor::I32(std::string_view what) {
    // Goes through uint32_t so that FF FF FF FF becomes -1 rather than 4294967295.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(4, what)));
}

std::int64_t Cursor::I64(std::string_view what) {
    return static_cast<std::int64_t>(LittleEndian(8, what));
}

std::uint64_t Cursor::U64(std::string_view what) {
    return LittleEndian(8, what);
}

std::size_t Cursor::StringLength(std::string_view what) {
    const std::size_t start = offset_;
    std::size_t length = 0;
    for (int i = 0; i < kMaxLengthBytes; ++i) {
        const std::uint8_t byte = U8(what);
        if (i == kMaxLengthBytes - 1 && byte > kMaxLastLengthByte)
            throw NrbfError(start, fmt::format("the length of {} runs over 5 bytes or 2^31", what));
        // Low groups come first: C8 01 gives 0x48 | 1 << 7 = 72 + 128 = 200.
        length |= std::size_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) != 0) continue;
        // A final zero group adds nothing, so 80 00 would be a second spelling of 0. A lone 00 is
        // the empty string and passes.
        if (i > 0 && byte == 0)
            throw NrbfError(start, fmt::format("the length of {} is not in its shortest form", what));
        return length;
    }
    throw NrbfError(start, fmt::format("the length of {} runs over 5 bytes", what));
}

std::string Cursor::String(std::string_view what) {
    const std::size_t start = offset_;
    const std::size_t length = StringLength(what);
    if (length > kNrbfMaxStringBytes)
        throw NrbfError(start, fmt::format("{} is {} bytes long, over the limit of {}", what, length,
                                           kNrbfMaxStringBytes));
    std::string text(AsText(Take(length, what)));
    if (const auto problem = StringProblem(text))
        throw NrbfError(start, fmt::format("{} is {}", what, *problem));
    return text;
}

}  // namespace engine::nrbf
