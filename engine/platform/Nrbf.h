#pragma once
// Reader and writer of one top-level boxed value in the .NET Remoting Binary Format [MS-NRBF], byte for byte
// as .NET's BinaryFormatter writes it, so that save files move between this game and phone builds.
//
// The shapes, each: serialization header (root id 1, header id -1, version 1.0), one class record with object
// id 1 and its member values, message end.
// - Int32, Boolean: SystemClassWithMembersAndTypes "System.Int32" / "System.Boolean", one primitive member
//   "m_value".
// - DateTime: SystemClassWithMembersAndTypes "System.DateTime", members "ticks" (Int64) and "dateData"
//   (UInt64 = ticks | kind << 62).
// - An enumeration: a BinaryLibrary record (library id 2) naming the assembly, then ClassWithMembersAndTypes
//   with the enumeration's class name, one primitive member "value__" (Int32), referring to that library.
//
// The reader accepts exactly these shapes and nothing else; it never looks up or creates a type by a name
// read from the data, and it stays bounded (time and memory) on any input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The library name a phone build's default game assembly carries; the game writes its enumerations under it
// so that its files are the ones a device writes and reads.
inline constexpr std::string_view kNrbfGameAssemblyLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Longest string (class, member or library name) the reader takes, in UTF-8 bytes.
inline constexpr std::size_t kNrbfMaxStringBytes = 1024;

// System.DateTimeKind, the top two bits of dateData; LocalAmbiguousDst is a local time in the repeated hour
// when the clocks go back.
enum class NrbfDateKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

// 0 .. kNrbfMaxDateTicks.
inline constexpr std::int64_t kNrbfMaxDateTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

struct NrbfDateTime {
    std::int64_t ticks = 0;  // 100 ns since 0001-01-01 00:00, in the clock of `kind`
    NrbfDateKind kind = NrbfDateKind::Local;
    friend bool operator==(const NrbfDateTime&, const NrbfDateTime&) = default;
};

struct NrbfEnum {
    std::string className;    // as .NET names nested types: "Outer+Inner"
    std::string libraryName;  // the assembly's full name
    std::int32_t value = 0;
    friend bool operator==(const NrbfEnum&, const NrbfEnum&) = default;
};

using NrbfValue = std::variant<std::int32_t, bool, NrbfDateTime, NrbfEnum>;

// The data is not one of the shapes above; the message says what is wrong and at which byte.
class NrbfError final : public std::runtime_error {
public:
    NrbfError(std::size_t offset, const std::string& problem);
    std::size_t Offset() const { return offset_; }

private:
    std::size_t offset_;
};

struct NrbfReadOptions {
    // Class names of the enumerations the caller accepts; the library name is not checked, so a phone build's
    // assembly name reads as well as ours.
    std::vector<std::string> enumClassNames;
};

// Throws NrbfError when the value cannot be written in a form the reader takes back: date ticks out of range,
// enumeration names that are empty, longer than kNrbfMaxStringBytes or not UTF-8.
std::vector<std::uint8_t> NrbfWrite(const NrbfValue& value);

// Throws NrbfError on anything but exactly one value of the shapes above.
NrbfValue NrbfRead(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options);

// The value's text for log lines: "5", "True"/"False" as .NET prints truth values, the date as
// "YYYY-MM-DDTHH:MM:SS", and an enumeration as its number, or as `enumName` when given.
std::string ToString(const NrbfValue& value, std::string_view enumName = {});

}  // namespace engine
