#pragma once
// The work on the workbench as one record, and the file that keeps it between runs ("workbench.sav" in
// the profile folder, beside the save stores' "*.dat" files and "preferences.json"): the current order and
// how far it got, the painted texture of the toy on the bench, and the customer each order note shows.
//
// The file (all integers little-endian; docs/saves.md has the same table):
//   8 bytes  "SWKBENCH"
//   u32      format version (kBenchFileVersion)
//   u32      length of the body in bytes
//   body     i32 order (position in Settings' `orders`, -1: none), i32 its toy index, u8 status (0 open,
//            1 paid, 2 closed unpaid), i32 percent graded, i32 coins paid, u8 toy on the bench (0/1),
//            u16 width, u16 height, width x height RGBA texels (rows from the bottom; 0 x 0 without a toy),
//            u16 note count, per note: u16 name length, the name (UTF-8), i32 order shown, i32 customer
//            (position in Settings' `clientPhotos`, -1: none)
//   u32      CRC-32 (IEEE) of every byte before it
// Anything else (another magic, another version, a wrong length or checksum, values out of range, bytes
// left over) is refused whole.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace game {

inline constexpr const char* kBenchFileName = "workbench.sav";
inline constexpr std::uint32_t kBenchFileVersion = 1;
// A texture side larger than this is refused (the toys' are a few dozen texels).
inline constexpr int kBenchMaxSide = 4096;

struct BenchRecord {
    enum class Status : std::uint8_t { Open = 0, Paid = 1, Closed = 2 };
    struct Note {
        std::string name;   // the note's scene-object name
        int order = -1;     // the order it shows
        int customer = -1;  // the portrait it shows
        friend bool operator==(const Note&, const Note&) = default;
    };

    int order = -1;  // -1: no current order (then the rest of the order's part is unused)
    int toyIndex = -1;
    Status status = Status::Open;
    int percent = 0;
    int paid = 0;
    bool onBench = false;  // the order's toy stands on the workbench, painted as `texels` say
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> texels;  // width x height, row by row from the bottom
    std::vector<Note> notes;

    friend bool operator==(const BenchRecord&, const BenchRecord&) = default;
};

// What is wrong with a file that is refused; the text says what, for the warning.
class BenchFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes. Throws BenchFileError for a record that cannot be written (a side out of range, texels
// that do not fill width x height, a name longer than 65535 bytes, more than 65535 notes).
std::vector<std::uint8_t> EncodeBench(const BenchRecord& record);
// The record in `bytes`; throws BenchFileError naming the first thing that does not fit.
BenchRecord DecodeBench(std::span<const std::uint8_t> bytes);
// CRC-32 (IEEE 802.3, as zlib's crc32) of `bytes`.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace game
