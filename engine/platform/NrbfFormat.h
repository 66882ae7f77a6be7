#pragma once
// The record layouts the reader and the writer share: one description of each shape, so the two cannot drift.
// For the platform's own sources; callers use Nrbf.h.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

// BinaryTypeEnumeration: every member in use is a primitive.
inline constexpr std::uint8_t kBinaryTypePrimitive = 0;

// PrimitiveTypeEnumeration, the members in use.
enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8, Int64 = 9, UInt64 = 16 };

inline constexpr std::int32_t kRootId = 1;  // the one object
inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::int32_t kLibraryId = 2;  // BinaryFormatter numbers the library after the root object

inline constexpr int kDateKindShift = 62;
inline constexpr std::uint64_t kDateTicksMask = (std::uint64_t{1} << kDateKindShift) - 1;

struct Member {
    std::string_view name;
    PrimitiveType type;
};

inline constexpr std::string_view kInt32Class = "System.Int32";
inline constexpr std::string_view kBooleanClass = "System.Boolean";
inline constexpr std::string_view kDateTimeClass = "System.DateTime";

inline constexpr std::array kInt32Members{Member{"m_value", PrimitiveType::Int32}};
inline constexpr std::array kBooleanMembers{Member{"m_value", PrimitiveType::Boolean}};
inline constexpr std::array kDateTimeMembers{Member{"ticks", PrimitiveType::Int64},
                                             Member{"dateData", PrimitiveType::UInt64}};
inline constexpr std::array kEnumMembers{Member{"value__", PrimitiveType::Int32}};

// Why `text` cannot be a LengthPrefixedString here (over kNrbfMaxStringBytes, not UTF-8), or nothing.
std::optional<std::string> StringProblem(std::string_view text);

}  // namespace engine::nrbf
