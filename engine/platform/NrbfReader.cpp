/*
 * Parses a saved value strictly: a header, one root object and an end record, with nothing after
 * it. NrbfRead drives one Cursor through the helpers, each of which starts exactly where the
 * previous one stopped, so their order is the file's order. The record type of the root picks the
 * path: a system class leads to Int32, Boolean or DateTime, a library record to an enumeration
 * whose class name the caller must have listed. Any deviation from the expected layout throws
 * NrbfError, so no partly read value is returned.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>
#include <span>

#include "engine/platform/Nrbf.h"
#include "engine/platform/NrbfCursor.h"
#include "engine/platform/NrbfFormat.h"
#include "engine/platform/Utf8.h"

namespace engine {

namespace {

using namespace nrbf;

// The field's name for a message: `what`, or `what` of `owner`. Built only on failure, reading stays cheap.
std::string FieldName(std::string_view what, std::string_view owner) {
    return owner.empty() ? std::string(what) : fmt::format("{} of {}", what, owner);
}

void ExpectI32(Cursor& in, std::int32_t expected, std::string_view what, std::string_view owner = {}) {
    // Taken before the read, so that the error points at the field's first byte and not past it.
    const std::size_t at = in.Offset();
    const std::int32_t value = in.I32(what);
    if (value != expected)
        throw NrbfError(at, fmt::format("{} is {}, expected {}", FieldName(what, owner), value, expected));
}

void ExpectU8(Cursor& in, std::uint8_t expected, std::string_view what, std::string_view owner = {}) {
    const std::size_t at = in.Offset();
    const std::uint8_t value = in.U8(what);
    if (value != expected)
        throw NrbfError(at, fmt::format("{} is {}, expected {}", FieldName(what, owner), value, expected));
}

void ExpectRecord(Cursor& in, RecordType type, std::string_view owner) {
    ExpectU8(in, static_cast<std::uint8_t>(type), "the record type", owner);
}

void ReadHeader(Cursor& in) {
    // The header is 17 bytes: the record type, then four 32-bit integers that may hold only these
    // values.
    ExpectRecord(in, RecordType::SerializedStreamHeader, "the serialization header");
    ExpectI32(in, kRootId, "the root id");
    ExpectI32(in, kHeaderId, "the header id");
    ExpectI32(in, kMajorVersion, "the major version");
    ExpectI32(in, kMinorVersion, "the minor version");
}

// The rest of ClassInfo after the class name, and MemberTypeInfo, which must describe exactly `members`.
void ReadMembers(Cursor& in, std::string_view className, std::span<const Member> members) {
    // Checked first, since the loops below take the number of entries from `members` and not from
    // the file.
    ExpectI32(in, static_cast<std::int32_t>(members.size()), "the member count", className);
    for (const Member& m : members) {
        const std::size_t at = in.Offset();
        const std::string name = in.String("a member name");
        if (name != m.name)
            throw NrbfError(at, fmt::format("a member of {} is named {}, expected \"{}\"", className,
                                            QuotedForLog(name), m.name));
    }
    // The layout is column by column, not member by member: all names, then all binary types, then
    // all primitive types. For System.DateTime that is "ticks", "dateData", then 0, 0, then 9, 16.
    // Merging the loops would misread any class with more than one member.
    for (const Member& m : members) ExpectU8(in, kBinaryTypePrimitive, "the binary type", m.name);
    for (const Member& m : members)
        ExpectU8(in, static_cast<std::uint8_t>(m.type), "the primitive type", m.name);
}

bool ReadBoolean(Cursor& in) {
    const std::size_t at = in.Offset();
    const std::uint8_t value = in.U8("m_value");
    // Other non-zero bytes are refused rather than read as true, so each truth value has one
    // encoding.
    if (value > 1) throw NrbfError(at, fmt::format("the truth value is {}, expected 0 or 1", value));
    return value == 1;
}

NrbfDateTime ReadDateTime(Cursor& in) {
    const std::size_t at = in.Offset();
    const std::int64_t ticks = in.I64("ticks");
    // The sign is checked here, which makes the cast to unsigned below keep the value.
    if (ticks < 0 || ticks > kNrbfMaxDateTicks)
        throw NrbfError(at, fmt::format("the date has {} ticks, outside 0001-01-01 .. 9999-12-31", ticks));
    const std::size_t dataAt = in.Offset();
    const std::uint64_t dateData = in.U64("dateData");
    // The same ticks are stored twice, the second time in the low 62 bits of dateData. A mismatch
    // is an error because there is no rule for which copy to believe.
    if ((dateData & kDateTicksMask) != static_cast<std::uint64_t>(ticks))
        throw NrbfError(dataAt, "dateData holds other ticks than the ticks member");
    // The top two bits are the kind, so the shift leaves 0 to 3. With a kind of 1, dateData is
    // ticks + 2^62.
    return {ticks, static_cast<NrbfDateKind>(dateData >> kDateKindShift)};
}

// After the record type: a SystemClassWithMembersAndTypes of Int32, Boolean or DateTime, with its value.
NrbfValue ReadSystemValue(Cursor& in) {
    ExpectI32(in, kRootId, "the object id");
    const std::size_t at = in.Offset();
    const std::string name = in.String("the class name");
    if (name == kInt32Class) {
        ReadMembers(in, name, kInt32Members);
        // The type returned selects the variant's alternative: std::int32_t here, bool and
        // NrbfDateTime in the branches below.
        return in.I32("m_value");
    }
    if (name == kBooleanClass) {
        ReadMembers(in, name, kBooleanMembers);
        return ReadBoolean(in);
    }
    if (name == kDateTimeClass) {
        ReadMembers(in, name, kDateTimeMembers);
        return ReadDateTime(in);
    }
    throw NrbfError(at, fmt::format("the class {} is not System.Int32, System.Boolean or System.DateTime",
                                    QuotedForLog(name)));
}

void CheckEnumClass(std::size_t at, const std::string& name, const NrbfReadOptions& options) {
    const auto& accepted = options.enumClassNames;
    // The match is exact and case-sensitive. An empty list accepts no enumeration at all.
    if (std::find(accepted.begin(), accepted.end(), name) != accepted.end()) return;
    throw NrbfError(
        at, fmt::format("the class {} is not an enumeration this file may hold ({})", QuotedForLog(name),
                        accepted.empty() ? "none is" : fmt::format("{}", fmt::join(accepted, ", "))));
}

// After the record type: a BinaryLibrary, then the enumeration's ClassWithMembersAndTypes with its value.
NrbfValue ReadEnumValue(Cursor& in, const NrbfReadOptions& options) {
    const std::size_t libraryAt = in.Offset();
    const std::int32_t libraryId = in.I32("the library id");
    // The library shares its id space with the object, so the root's id can't name it. Other
    // positive ids pass, though the writer uses only kLibraryId.
    if (libraryId <= 0 || libraryId == kRootId)
        throw NrbfError(libraryAt, fmt::format("the library id is {}, expected a positive id other than the "
                                               "object's",
                                               libraryId));
    std::string library = in.String("the library name");
    ExpectRecord(in, RecordType::ClassWithMembersAndTypes, "the enumeration's class");
    ExpectI32(in, kRootId, "the object id");
    const std::size_t at = in.Offset();
    std::string name = in.String("the class name");
    // The name is checked before the members are read, so a foreign class is reported by its name
    // rather than by a member that differs.
    CheckEnumClass(at, name, options);
    ReadMembers(in, name, kEnumMembers);
    // The class must refer back to the library just read: after a library id of 3, only 3 is
    // accepted here.
    ExpectI32(in, libraryId, "the library id of the class");
    const std::int32_t value = in.I32("value__");
    return NrbfEnum{std::move(name), std::move(library), value};
}

NrbfValue ReadRootValue(Cursor& in, const NrbfReadOptions& options) {
    const std::size_t at = in.Offset();
    // Read as a plain byte instead of through ExpectRecord, because two record types are valid at
    // this point.
    const std::uint8_t type = in.U8("the record type of the value");
    if (type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes))
        return ReadSystemValue(in);
    if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) return ReadEnumValue(in, options);
    throw NrbfError(at,
                    fmt::format("the record type is {}; a saved value starts with 4 (a system class) or 12 "
                                "(the library of an enumeration)",
                                type));
}

}  // namespace

NrbfValue NrbfRead(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options) {
    Cursor in(bytes);
    ReadHeader(in);
    NrbfValue value = ReadRootValue(in, options);
    ExpectRecord(in, RecordType::MessageEnd, "the message end");
    // The end record must also be the end of the data, so a second message or padding is refused.
    if (in.Remaining() > 0)
        throw NrbfError(in.Offset(), fmt::format("{} bytes follow the message end", in.Remaining()));
    return value;
}

}  // namespace engine
