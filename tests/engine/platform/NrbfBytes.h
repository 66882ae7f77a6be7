#pragma once
// Hand-written MS-NRBF bytes for tests: hex groups and length-prefixed strings, so that expected data does
// not come from the writer under test.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

inline constexpr std::string_view kHeaderHex = "00 01000000 FFFFFFFF 01000000 00000000";

class NrbfBytes {
public:
    // Pairs of hex digits; spaces are ignored.
    NrbfBytes& Hex(std::string_view hex) {
        std::string digits;
        for (char c : hex)
            if (c != ' ') digits += c;
        if (digits.size() % 2 != 0) throw std::invalid_argument("odd hex: " + std::string(hex));
        for (std::size_t i = 0; i < digits.size(); i += 2)
            bytes_.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        return *this;
    }
    // A string below 128 bytes with its one-byte length.
    NrbfBytes& Str(std::string_view text) {
        if (text.size() >= 128) throw std::invalid_argument("use Hex for the length of long strings");
        bytes_.push_back(static_cast<std::uint8_t>(text.size()));
        return Raw(text);
    }
    NrbfBytes& Raw(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    NrbfBytes& Header() { return Hex(kHeaderHex); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    operator std::vector<std::uint8_t>() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::test
