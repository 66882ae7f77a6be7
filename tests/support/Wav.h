#pragma once
// Sound files for tests.
#include <cstdint>
#include <string>

namespace engine::test {

// A silent PCM WAV file of `seconds` with an extra chunk before "data", as some tools write.
inline std::string Wav(double seconds, int rate, int channels, int bits) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
    const std::uint32_t dataBytes = frames * block;
    std::string out;
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    u32(4 + 8 + 16 + 8 + 4 + 8 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * block);
    u16(block);
    u16(static_cast<std::uint32_t>(bits));
    out += "LIST";
    u32(4);
    out += "INFO";
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, bits == 8 ? '\x80' : '\0');
    return out;
}

}  // namespace engine::test
