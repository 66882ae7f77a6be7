/*
 * Turns a colour's text into channels from 0 to 1: the constructor trims number signs and checks
 * the length, Channel reads one pair, and Digit rejects a bad character, quoting the untrimmed
 * text.
 */
#include "game/balldrop/HexColor.h"

#include <stdexcept>
#include <string>

namespace ColorSettings {

namespace {

int Digit(char c, std::string_view text) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("'" + std::string(text) + "' is not a colour: '" + std::string(1, c) +
                                "' is not a hexadecimal digit");
}

// The first digit weighs 16: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
float Channel(std::string_view digits, std::size_t at, std::string_view text) {
    return static_cast<float>(Digit(digits[at], text) * 16 + Digit(digits[at + 1], text)) / 255.0f;
}

}  // namespace

HexColor::HexColor(std::string_view hex) {
    std::string_view digits = hex;
    while (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '#') digits.remove_suffix(1);
    // Channel indexes up to character 5 without a check, so this test must come first.
    if (digits.size() < 6)
        throw std::invalid_argument("'" + std::string(hex) +
                                    "' is not a colour: it needs six hexadecimal digits");
    _color = {Channel(digits, 0, hex), Channel(digits, 2, hex), Channel(digits, 4, hex), 1.0f};
}

}  // namespace ColorSettings
