/*
 * Serializes one value into the byte layout that NrbfRead accepts. NrbfWrite emits the header,
 * lets the variant choose a WriteBody overload for the class record and its value, and closes with
 * the end record. All output collects in one ByteWriter, and WriteClass produces the class
 * description shared by the four overloads from the member tables in NrbfFormat.h. Input that
 * can't be represented throws NrbfError, and the bytes gathered so far are dropped. An Int32 takes
 * 54 bytes in all.
 */
#include <fmt/format.h>

#include "engine/platform/Nrbf.h"
#include "engine/platform/NrbfFormat.h"

namespace engine {

namespace {

using namespace nrbf;

class ByteWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void I32(std::int32_t value) { LittleEndian(static_cast<std::uint32_t>(value), 4); }
    void I64(std::int64_t value) { LittleEndian(static_cast<std::uint64_t>(value), 8); }
    void U64(std::uint64_t value) { LittleEndian(value, 8); }
    void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }

    void String(std::string_view text, std::string_view what) {
        // Both checks come before the first byte of the length. The offset in the error is the
        // number of bytes written so far, which is where the string would have started.
        if (const auto problem = StringProblem(text))
            throw NrbfError(bytes_.size(), fmt::format("can't write {}: it is {}", what, *problem));
        if (text.empty()) throw NrbfError(bytes_.size(), fmt::format("can't write {}: it is empty", what));
        // Emits 7 bits at a time, lowest first, with the high bit set on every byte but the last.
        // A length of 200 gives 0x48 | 0x80 = C8, then 200 >> 7 = 1, so C8 01. Stopping at the
        // first remainder below 0x80 gives the shortest form, which Cursor insists on.
        for (std::size_t length = text.size();; length >>= 7) {
            const auto group = static_cast<std::uint8_t>(length & 0x7F);
            if (length < 0x80) {
                U8(group);
                break;
            }
            U8(group | 0x80);
        }
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    // Moves the buffer out, so this must be the last call on the writer.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void LittleEndian(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes_;
};

void WriteHeader(ByteWriter& out) {
    out.Record(RecordType::SerializedStreamHeader);
    out.I32(kRootId);
    out.I32(kHeaderId);
    out.I32(kMajorVersion);
    out.I32(kMinorVersion);
}

// ClassInfo and MemberTypeInfo of a class record whose members are all primitives.
void WriteClass(ByteWriter& out, RecordType type, std::string_view className,
                std::span<const Member> members) {
    out.Record(type);
    out.I32(kRootId);
    out.String(className, "the class name");
    out.I32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) out.String(m.name, "a member name");
    // Each kind of entry is written for all members before the next kind begins, matching the
    // loops of ReadMembers.
    for (std::size_t i = 0; i < members.size(); ++i) out.U8(kBinaryTypePrimitive);
    for (const Member& m : members) out.U8(static_cast<std::uint8_t>(m.type));
}

void WriteBody(ByteWriter& out, std::int32_t value) {
    WriteClass(out, RecordType::SystemClassWithMembersAndTypes, kInt32Class, kInt32Members);
    out.I32(value);
}

void WriteBody(ByteWriter& out, bool value) {
    WriteClass(out, RecordType::SystemClassWithMembersAndTypes, kBooleanClass, kBooleanMembers);
    out.U8(value ? 1 : 0);
}

void WriteBody(ByteWriter& out, const NrbfDateTime& date) {
    // Besides keeping to the calendar, this leaves the two top bits of the ticks clear, which the
    // kind needs below.
    if (date.ticks < 0 || date.ticks > kNrbfMaxDateTicks)
        throw NrbfError(
            0, fmt::format("can't write the date: {} ticks is outside 0001-01-01 .. 9999-12-31", date.ticks));
    WriteClass(out, RecordType::SystemClassWithMembersAndTypes, kDateTimeClass, kDateTimeMembers);
    out.I64(date.ticks);
    // Masked to two bits so that the shift by 62 loses nothing. The shift binds tighter than |, so
    // the kind is moved up first and then joined to the ticks.
    const std::uint64_t kind = static_cast<std::uint8_t>(date.kind) & 3u;
    out.U64(static_cast<std::uint64_t>(date.ticks) | kind << kDateKindShift);
}

void WriteBody(ByteWriter& out, const NrbfEnum& value) {
    out.Record(RecordType::BinaryLibrary);
    out.I32(kLibraryId);
    out.String(value.libraryName, "the library name");
    WriteClass(out, RecordType::ClassWithMembersAndTypes, value.className, kEnumMembers);
    // The class names its library by the id written above. The two must stay equal, or
    // ReadEnumValue rejects the file.
    out.I32(kLibraryId);
    out.I32(value.value);
}

}  // namespace

std::vector<std::uint8_t> NrbfWrite(const NrbfValue& value) {
    ByteWriter out;
    WriteHeader(out);
    // The visitor passes the exact alternative, so a bool reaches the bool overload and is not
    // promoted to an integer.
    std::visit([&](const auto& v) { WriteBody(out, v); }, value);
    out.Record(RecordType::MessageEnd);
    return out.Take();
}

}  // namespace engine
